#pragma once

// From then on, a request to end the process (SIGTERM, or SIGINT from Ctrl+C) ends the application's event
// loops as the window's quit action does, so that what follows the loop still runs: the module is unloaded
// and the embedded server stopped as on a normal exit. Call it once, with the application object made.
void quitOnTermination();
