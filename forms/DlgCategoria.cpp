/*
 * Edits one category of clients, suppliers or articles in a single window that m_nTipo adapts when
 * it opens. Saving takes one of two ways: without m_fnRinomina the base editor writes the record,
 * and with it the statements the callback returns run in one transaction. The callback also makes
 * DoModal demand a name before the window appears.
 */
#include "DlgCategoria.h"

#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "platform/dao/ExecuteOnRecord.h"
#include "platform/shell/Desktop.h"

#include "QS_Func/QS_Button.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLineEdit>

using enum DlgCategoria::Id;

DlgCategoria::DlgCategoria(QWidget* pParent) : EditorBase(pParent)
{
    SetWindowText(QStringLiteral("CATEGORIA"));
    m_strHelpTopic = QStringLiteral("HIDD_DLG_CATEGORIA.htm");
    m_bInvioPremeOk = true;

    QGridLayout* grid = NewGrid();
    AddControl(grid, 0, 0, IDC_ID_CAPTION, CtrlKind::Static, QStringLiteral("Cod:"));
    // The code is shown but cannot be edited.
    AddControl(grid, 0, 1, IDC_ID, CtrlKind::Edit)->setEnabled(false);
    AddControl(grid, 1, 0, IDC_NOME_CAPTION, CtrlKind::Static,
               QStringLiteral("Inserisci il nome della nuova Categoria:"), 1, 2);
    AddControl(grid, 2, 0, IDC_NOME, CtrlKind::Edit, QString(), 1, 2)->setMinimumWidth(320);
    // The controls of all three kinds are created here; OnInitDialog hides those the current kind
    // does not use.
    AddControl(grid, 3, 0, IDC_ABREV_CAPTION, CtrlKind::Static,
               QStringLiteral("Inserisci l'abreviazione della categoria"), 1, 2);
    AddControl(grid, 4, 0, IDC_ABREV, CtrlKind::Edit, QString(), 1, 2);
    AddControl(grid, 5, 0, IDC_OPZIONE1, CtrlKind::CheckBox, QStringLiteral("Opzione1"), 1, 2);
    AddControl(grid, 6, 0, IDC_OPZIONE2, CtrlKind::CheckBox, QStringLiteral("Opzione2"), 1, 2);
    QHBoxLayout* row = NewRow();
    row->addStretch();
    Place(row, new QS_Button, IDOK, QStringLiteral("OK"));
    Place(row, new QS_Button, IDCANCEL, QStringLiteral("Annulla"));
    SetTabOrder({IDC_NOME, IDC_ABREV, IDC_OPZIONE1, IDC_OPZIONE2, IDOK, IDCANCEL});
}

void DlgCategoria::DoDataExchange(CDataExchange* pDX)
{
    EditorBase::DoDataExchange(pDX);
    // Controls hidden for the current kind take part in the exchange too, so they must exist even
    // when they are not shown.
    DDX_Text(pDX, IDC_NOME, m_strNome);
    DDX_Text(pDX, IDC_ID, m_strID);
    DDX_Text(pDX, IDC_ABREV, m_strAbrev);
    DDX_Check(pDX, IDC_OPZIONE1, m_bOpzione1);
    DDX_Check(pDX, IDC_OPZIONE2, m_bOpzione2);
}

BOOL DlgCategoria::OnInitDialog()
{
    EditorBase::OnInitDialog();
    ImpostaCornice();
    auto hide = [this](int id) {
        if (QWidget* w = GetDlgItem(id)) w->setVisible(false);
    };
    // 1 is clients, 2 suppliers, and any other value articles. The two option flags change meaning
    // with the kind: m_bOpzione1 is "Cliente effetivo" for 1 and "Fornitore articoli" for 2, while
    // articles show the abbreviation instead of the options.
    if (m_nTipo == 1) {
        hide(IDC_ABREV_CAPTION);
        hide(IDC_ABREV);
        hide(IDC_OPZIONE2);
        SetWindowText(QStringLiteral("Categoria Clienti"));
        SetDlgItemText(IDC_OPZIONE1, QStringLiteral("Cliente effetivo"));
    } else if (m_nTipo == 2) {
        hide(IDC_ABREV_CAPTION);
        hide(IDC_ABREV);
        SetWindowText(QStringLiteral("Categoria Fornitori"));
        SetDlgItemText(IDC_OPZIONE1, QStringLiteral("Fornitore articoli"));
        SetDlgItemText(IDC_OPZIONE2, QStringLiteral("Fornitore servizi"));
    } else {
        hide(IDC_OPZIONE1);
        hide(IDC_OPZIONE2);
        SetWindowText(QStringLiteral("Categoria Articoli"));
    }
    return TRUE;
}

bool DlgCategoria::Controlla()
{
    // A category without a name could never be chosen again: refuse it.
    if (m_strNome.trimmed().isEmpty()) {
        // A name made only of blanks is refused as well. The test trims a copy, so an accepted
        // name keeps its outer blanks.
        AfxMessageBox(QStringLiteral("Inserire il nome della categoria."));
        GotoDlgCtrl(GetDlgItem(IDC_NOME));
        return false;
    }
    return true;
}

INT_PTR DlgCategoria::DoModal()
{
    // A rename needs a category already chosen, so an empty name is turned away before the window
    // opens. Without the callback an empty name is accepted here, and Controlla tests it later.
    if (m_fnRinomina && m_strNome.trimmed().isEmpty()) {
        AfxMessageBox(QStringLiteral("Selezionare la categoria da modificare!"));
        return IDCANCEL;
    }
    return EditorBase::DoModal();
}

int DlgCategoria::SalvaRecord()
{
    if (!m_fnRinomina) return EditorBase::SalvaRecord();
    // The box comes once the transaction is undone.
    try {
        // The callback runs inside the try but before the transaction, so a database exception it
        // throws is reported the same way with nothing to undo.
        const QStringList sql = m_fnRinomina(*this);
        // Declared inside the try block, so that on an exception its destructor runs, undoing the
        // work, before the handler shows the warning.
        CDaoTransaction transazione(theApp.m_pDB);
        for (qsizetype i = 0; i < sql.size(); ++i) {
            // The order of the list matters: the first statement alone goes through
            // ExecuteOnRecord. The others use dbFailOnError, so that a failure throws and the
            // commit is not reached. An empty list runs nothing and still returns 0.
            if (i == 0)
                ExecuteOnRecord(theApp.m_pDB, sql.at(i));
            else
                theApp.m_pDB->Execute(sql.at(i), dbFailOnError);
        }
        transazione.Commit();
    } catch (const CDaoException& e) {
        ShowDbWarning(e);
        return -1;
    }
    return 0;
}
