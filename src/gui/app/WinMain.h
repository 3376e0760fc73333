#pragma once

#include <QStringList>

// The program's entry and the seam that tests and tools use to build its windows.

// Initialises the application, creates Form1, Form5, Form6 and Form7 in that order, runs the loop.
// An exception during start-up or the loop is shown in an error box; returns 0.
int WinMain(int argc, char** argv);

// Creates the four windows exactly as WinMain does (the caller owns the QApplication and the
// platform), shows the main window and makes the start-up requests: the program as a start leaves it
// just before the loop runs. The command-line arguments after the program's name decide the options.
// A start-up error (under "p"/"p2", the statistics site) leaves it with the window shown. Deletes
// windows of an earlier call first.
void CreateForms(const QStringList& arguments);
// Deletes the four windows.
void DestroyForms();
