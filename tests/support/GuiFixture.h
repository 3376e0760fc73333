#pragma once

// Builds the program's four windows the way the program does, with the test platform installed,
// and finds their components by objectName.
#include "app/Platform.h"
#include "app/TForm1.h"
#include "app/WinMain.h"
#include "windows/TForm5.h"
#include "windows/TForm6.h"
#include "windows/TForm7.h"

#include <QTest>
#include <QWidget>

struct GuiFixture
{
    TestPlatform platform;

    explicit GuiFixture(const QStringList& arguments = {})
    {
        Platform::setInstance(&platform);
        CreateForms(arguments);
    }
    ~GuiFixture()
    {
        DestroyForms();
        Platform::setInstance(nullptr);
    }
    template <class W = QWidget> static W* find(QWidget* form, const char* name)
    {
        return form->findChild<W*>(QString::fromLatin1(name));
    }
};
