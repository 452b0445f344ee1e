// What the program does when the desktop's display goes away under it (the X server ended): it says so in
// the client log, leaves the field as a close would, stops the launcher's threads and ends with an error
// code, never with a crash report.
#pragma once

// Hands OnDisplayLost to the platform layer; the SDL window back end calls it.
void InstallDisplayLostHandler();
// Runs on the thread that met the loss, without the display; the platform layer ends the process after it.
// Off the main thread it only logs the loss.
void OnDisplayLost(bool bOnMainThread);
