#pragma once

#include <optional>

// `sprawdz-wyniki --check GAME ...`: checks a bets file without any window, under a plain
// QCoreApplication (no display needed), and returns the exit status as grep does: 0 when at least
// one valid bet won (a bet that cannot be one never wins), 1 when none won, 2 on an error. Returns nothing
// when the arguments do not ask for such a check; the window starts then.
std::optional<int> RunCommandLineCheck(int argc, char** argv);
