// The small form in which a category is named and its flags set, for clients (m_nTipo 1),
// suppliers (2) and articles and services (any other value). A new category is written by the
// opening editor after IDOK; a rename is written by the form's OK, with the statements its opener
// gives, so that a rename that fails keeps the form open as typed.
#pragma once

#include "forms/EditorBase.h"

#include <QStringList>

#include <functional>

class QS_Button;

class DlgCategoria : public EditorBase
{
public:
    // Control ids.
    enum Id : int
    {
        IDC_NOME = 1074,
        IDC_ID = 1075,
        IDC_ABREV = 1076,
        IDC_OPZIONE1 = 1175,
        IDC_OPZIONE2 = 1176,
        IDC_ABREV_CAPTION = 1202,
        IDC_NOME_CAPTION = 1203,
        IDC_ID_CAPTION = 1205,
    };

    explicit DlgCategoria(QWidget* pParent = nullptr);

    QString m_strNome;
    QString m_strID;
    QString m_strAbrev;
    int m_bOpzione1 = 0;
    int m_bOpzione2 = 0;
    int m_nTipo = 0;

    // The rename the opener asks for, from the form's fields: first the UPDATE of the category's
    // row by its identity, then what follows it (the articles that keep the name). Run by OK in
    // one transaction: a category another program deleted meanwhile is a failure with its box,
    // nothing written, the form open with what was typed.
    std::function<QStringList(const DlgCategoria&)> m_fnRinomina;

    // A rename with no category chosen (no name to start from) is refused before the form opens.
    INT_PTR DoModal() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    bool Controlla() override;
    // The category is written by the opener: OK ends the dialog once the name is there.
    int DBInserisci() override { return 0; }
    int DBAggiorna() override { return 0; }
    QString DBUltimoID() override { return m_strID; }
    int SalvaRecord() override;
};
