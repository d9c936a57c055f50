#pragma once
// The longitudinal-profile drawing's sheet and its bands' sheets, for the drawing's
// GUI-free half. The program's start-up calls it once.

void RegisterBandWindows();
