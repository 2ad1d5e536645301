#include "DlgAttesaDatabase.h"

#include "platform/dao/FileDatabase.h"
#include "platform/shell/ProgramFolder.h"

#include <QBoxLayout>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {
constexpr UINT kIntervalloMs = 250;
} // namespace

DlgAttesaDatabase::DlgAttesaDatabase(QWidget* pParent) : CDialog(pParent)
{
    SetWindowText(shell::applicationTitle());
    setMinimumWidth(560);

    QVBoxLayout* root = RootLayout();
    m_lblMessaggio =
        static_cast<QLabel*>(AddControl(root, IDC_MESSAGGIO, CtrlKind::Static, QString()));
    m_lblMessaggio->setWordWrap(true);
    m_lblMessaggio->setTextInteractionFlags(Qt::NoTextInteraction);
    // A bar that runs without an end: the wait has none it could show.
    auto* attesa = Place(root, new QProgressBar, IDC_ATTESA);
    attesa->setRange(0, 0);
    attesa->setTextVisible(false);
    QHBoxLayout* row = NewRow();
    row->addStretch();
    auto* smetti = static_cast<QPushButton*>(
        AddControl(row, IDCANCEL, CtrlKind::Button, QStringLiteral("Smetti di attendere")));
    // Enter typed before the window came stops nothing: only a click or Esc ends the wait.
    smetti->setAutoDefault(false);
    smetti->setDefault(false);
    row->addStretch();
}

QString DlgAttesaDatabase::Messaggio(const QString& percorso)
{
    return QStringLiteral("Il database\n%1\nè in uso da un altro programma, che lo tiene bloccato.\n\nIl programma "
                          "attende che l'altro programma lo lasci libero, poi lo apre da sé. Per andare avanti senza "
                          "i dati, premere \"Smetti di attendere\".")
        .arg(QDir::toNativeSeparators(percorso));
}

BOOL DlgAttesaDatabase::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_lblMessaggio->setText(Messaggio(m_strPercorso));
    SetTimer(kTimerGuarda, kIntervalloMs);
    return TRUE;
}

void DlgAttesaDatabase::OnOK()
{
    // Nothing to confirm: the window ends when the file is free or the clerk stops waiting.
}

void DlgAttesaDatabase::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kTimerGuarda) {
        if (!DatabaseTenuto(m_strPercorso)) {
            EndDialog(IDOK);
            return;
        }
        SetTimer(kTimerGuarda, kIntervalloMs); // another look in a moment
        return;
    }
    CDialog::OnTimer(nIDEvent);
}
