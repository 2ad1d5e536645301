// The window that waits while another program holds the database: it says so, looks at the file
// again every moment and ends by itself (IDOK) as soon as the file is free; "Smetti di attendere"
// (or Esc) ends the wait (IDCANCEL) and the program goes on without its data for the moment.
#pragma once

#include "platform/ui/Dialog.h"

class QLabel;

class DlgAttesaDatabase : public CDialog
{
public:
    // Control ids.
    enum : int { IDC_MESSAGGIO = 1001, IDC_ATTESA = 1002 };
    // The timer of the look at the file.
    static constexpr UINT_PTR kTimerGuarda = 1;

    explicit DlgAttesaDatabase(QWidget* pParent = nullptr);

    // In: the database file waited for.
    QString m_strPercorso;

    // The words of the window for the file at `percorso`.
    static QString Messaggio(const QString& percorso);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnTimer(UINT_PTR nIDEvent) override;

private:
    QLabel* m_lblMessaggio = nullptr;
};
