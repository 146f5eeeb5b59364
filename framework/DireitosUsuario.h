#pragma once

// The user's rights as the ERP's login left them in the session (true forbids). Read again each time a list
// or edit screen is shown; a failure of the query passes on.
struct DireitosUsuario {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

DireitosUsuario LeDireitosUsuario();
