// The small form in which a category is named and its flags set, for clients (m_nTipo 1),
// suppliers (2) and articles and services (any other value). It runs no SQL: the opening
// editor writes the category with its own statement after IDOK.
#pragma once

#include "forms/EditorBase.h"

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

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    bool Controlla() override;
    // The category is written by the opener: OK ends the dialog once the name is there.
    int DBInserisci() override { return 0; }
    int DBAggiorna() override { return 0; }
    QString DBUltimoID() override { return m_strID; }
};
