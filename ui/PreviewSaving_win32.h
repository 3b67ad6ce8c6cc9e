// Saving the coil from the preview on Windows: the system's Save dialog, owned by the coil dialog,
// with a type for each output offered (the chosen one and the folder from the preview's state, the
// name that says what the file holds), then the file's warnings asked about, the file written
// whole beside its place and put there in one step, and a failure told, each in a message box
// owned by the dialog. The preview is disabled meanwhile and the focus goes back to where it was.
// Nothing of the dialog changes: the coil, its settings and the host's record are only read.
#pragma once

#include <windows.h>

#include "coil/ShownCoil.h"
#include "ui/PreviewState.h"

namespace coil {

/// Saves the coil `shown` at `state`'s level and prim as the user chooses; `state` keeps the
/// folder and the type chosen for the next save. `dialog` owns the Save dialog and the message
/// boxes; `preview` is disabled while they are open. What fails in the save is told in a message
/// box; only a failure to tell it (out of memory) is thrown.
void SaveFromPreview(HWND dialog, HWND preview, const TShownCoil& shown, TPreviewState& state);

}  // namespace coil
