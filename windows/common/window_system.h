#pragma once

// Returns once the X server has carried out every request sent so far, so that
// pixels just flushed are on the screen before the program draws the rest.
// Does nothing on platforms without an X connection.
void WaitForWindowSystem();
