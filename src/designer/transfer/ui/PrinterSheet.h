#pragma once

class CMainFrame;
class CVantrelApp;
class QWidget;

// The printer sheet (command 32928): the files page and the values page of the printer
// definitions, modal over the parent. The use button makes the current definition the
// project's and marks the project modified.
void RunPrinterSheet(CVantrelApp& app, QWidget* parent);
// Makes the frame's command 32928 open the sheet.
void InstallPrinterSheet(CMainFrame& frame, CVantrelApp& app);
