#pragma once

// The stored draw of every game. The main window holds one of these; the draw fetches write it
// (overwriting only the positions they reach) and the check run reads it. All start at 0.
struct DrawFields
{
    int MiniNumbers[5]{};
    int LottoNumbers[6]{};
    int LottoPlusNumbers[6]{};
    int EuroNumbers[5]{};
    int PensjaNumbers[5]{};
    int PremiaNumbers[5]{};
    int MultiNumbers[20]{};
    int PensjaExtra = 0;
    int PremiaExtra = 0;
    int EuroExtra[2]{};
    int MultiPlus = 0;
};
