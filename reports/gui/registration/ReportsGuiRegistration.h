#pragma once
// The views of the quantities: the quantities view, which opens the cross-section
// windows of its selected row and the cost view, and the cost view.
// The program's start-up calls it once, before the main window is made.

void RegisterReportViews();
