#pragma once

// Builds the program's four windows the way the program does, with the test platform installed,
// and finds their components by objectName.
#include "ClosedAddress.h"
#include "TestPlatform.h"
#include "gui/app/WinMain.h"
#include "gui/mainwindow/TForm1.h"
#include "gui/windows/TForm5.h"
#include "gui/windows/TForm6.h"
#include "gui/windows/TForm7.h"

#include <QTest>
#include <QWidget>

struct GuiFixture
{
    TestPlatform platform;

    explicit GuiFixture(const QStringList& arguments = {})
    {
        // A test that sets no service address must never reach for a real name: a closed local port
        // fails at once, where a name lookup may wait on a resolver the machine cannot reach.
        for (const char* name : {"SPRAWDZ_WYNIKI_OPERATOR_URL", "SPRAWDZ_WYNIKI_SITE_URL"}) {
            if (!qEnvironmentVariableIsSet(name)) {
                qputenv(name, ClosedAddress());
                m_closed.append(name);
            }
        }
        Platform::setInstance(&platform);
        CreateForms(arguments);
    }
    ~GuiFixture()
    {
        DestroyForms();
        Platform::setInstance(nullptr);
        for (const char* name : m_closed)
            qunsetenv(name);
    }
    template <class W = QWidget> static W* find(QWidget* form, const char* name)
    {
        return form->findChild<W*>(QString::fromLatin1(name));
    }

private:
    QList<const char*> m_closed;
};
