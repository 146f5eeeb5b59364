#pragma once

class QWidget;

// Locks (Habilitar false) or unlocks the controls inside Container, walking the controls it holds in order,
// each container's own controls before the container itself. By class, the first matching row applies:
// a plain or data-bound edit box gets ReadOnly = not Habilitar; any other edit box or memo, a button, speed
// button, check box, radio group, date edit, lookup combo or suite-like grid gets Enabled = Habilitar;
// anything else (labels, panels, page controls, data grids, combos with a pick list) is left as it is.
void HabilitaCampos(QWidget* Container, bool Habilitar);
