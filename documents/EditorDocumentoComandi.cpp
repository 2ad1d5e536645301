// The document commands that act on what the grid shows: a cell still being typed is committed
// first, through the same checks as Enter, and a refusal stops the command with its message.
#include "EditorDocumento.h"

BOOL EditorDocumento::OnCommand(UINT nID, UINT nCode)
{
    if (nCode == BN_CLICKED && (nID == IDC_DOC_STAMPA || nID == IDC_DOC_ANTEPRIMA || nID == IDC_DOC_EMAIL) &&
        !ConcludiCelle())
        return TRUE;
    return EditorBase::OnCommand(nID, nCode);
}
