/*
 * Adds up two ranges of times of day and shows the sum in two formats. The constructor builds four
 * time pickers, two disabled result fields and the buttons, and DoDataExchange carries values
 * between these fields and the public members in both directions. A click on the calculate button
 * reads the pickers into the members, subtracts start from end in each range, lets TestiTotale
 * format the sum and writes the members back to the controls.
 */
#include "DlgCalcolatriceOre.h"

#include "QS_Func/QS_Button.h"
#include "app/NumberText.h"
#include "forms/EditorBase.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTime>
#include <QTimeEdit>

namespace {

// The minutes of the day a time member stands for (its date and seconds do not count).
int MinutiDelGiorno(const QDateTime& dt)
{
    // The members start at epoch second 0, which reads 01:00 in a zone one hour ahead of UTC; all
    // four shift alike, so an untouched pair still differs by 0.
    const QTime t = dt.toLocalTime().time();
    return t.hour() * 60 + t.minute();
}

QTimeEdit* Orario(QWidget* pParent)
{
    auto* e = new QTimeEdit(pParent);
    e->setDisplayFormat(QStringLiteral("HH:mm"));
    e->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    e->setAlignment(Qt::AlignRight);
    return e;
}

void DDX_Orario(CDataExchange* pDX, int nIDC, QDateTime& value)
{
    auto* e = pDX->m_pDlgWnd->GetDlgItemAs<QTimeEdit>(nIDC);
    if (!e) return;
    if (pDX->m_bSaveAndValidate) {
        // Today's date with the picked time, in local time as the picker shows it.
        value = QDateTime(QDate::currentDate(), QTime(e->time().hour(), e->time().minute()));
    } else {
        e->setTime(value.toLocalTime().time());
    }
}

} // namespace

DlgCalcolatriceOre::DlgCalcolatriceOre(QWidget* pParent)
    : CDialog(pParent)
    , m_dtMattinoDa(QDateTime::fromSecsSinceEpoch(0))
    , m_dtMattinoA(QDateTime::fromSecsSinceEpoch(0))
    , m_dtPomeriggioDa(QDateTime::fromSecsSinceEpoch(0))
    , m_dtPomeriggioA(QDateTime::fromSecsSinceEpoch(0))
{
    SetWindowText(QStringLiteral("Calcola ore lavoro"));

    QHBoxLayout* fasce = NewRow();
    // The captions take the two ids after the group's own, 1301 and 1302 or 1311 and 1312, so a
    // further group needs a start that leaves those free.
    auto fascia = [&](int nGruppo, const QString& titolo, int nDa, int nA) {
        QGridLayout* g = AddGroup(fasce, nGruppo, titolo);
        AddControl(g, 0, 0, nGruppo + 1, CtrlKind::Static, QStringLiteral("Da:"));
        Place(g, 0, 1, Orario(this), nDa);
        AddControl(g, 1, 0, nGruppo + 2, CtrlKind::Static, QStringLiteral("A:"));
        Place(g, 1, 1, Orario(this), nA);
    };
    fascia(1300, QStringLiteral("Mattino"), kMattinoDa, kMattinoA);
    fascia(1310, QStringLiteral("Pomeriggio"), kPomeriggioDa, kPomeriggioA);

    QGridLayout* tot = NewGrid();
    AddControl(tot, 0, 0, 1320, CtrlKind::Static, QStringLiteral("Totale ore:"));
    AddControl(tot, 0, 1, kOreMinuti, CtrlKind::Edit)->setEnabled(false);
    AddControl(tot, 1, 0, 1321, CtrlKind::Static, QStringLiteral("Totale interi:"));
    AddControl(tot, 1, 1, kOreDecimali, CtrlKind::Edit)->setEnabled(false);
    Place(tot, 0, 2, new QS_Button, kCalcola, QStringLiteral("Calcolla"), 2, 1);
    tot->setColumnStretch(1, 1);

    QHBoxLayout* piede = NewRow();
    piede->addStretch();
    Place(piede, new QS_Button, IDOK, QStringLiteral("OK"));
    Place(piede, new QS_Button, IDCANCEL, QStringLiteral("Annulla"));

    SetTabOrder({kMattinoDa, kMattinoA, kPomeriggioDa, kPomeriggioA, kCalcola, IDOK, IDCANCEL});
    MapClicked(kCalcola, [this] { OnBnClickedCalcola(); });
    resize(420, 240);
}

void DlgCalcolatriceOre::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Orario(pDX, kMattinoDa, m_dtMattinoDa);
    DDX_Orario(pDX, kMattinoA, m_dtMattinoA);
    DDX_Orario(pDX, kPomeriggioDa, m_dtPomeriggioDa);
    DDX_Orario(pDX, kPomeriggioA, m_dtPomeriggioA);
    DDX_Text(pDX, kOreMinuti, m_strOreMinuti);
    DDX_Text(pDX, kOreDecimali, m_strOreDecimali);
}

BOOL DlgCalcolatriceOre::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int id : {int(kCalcola), IDOK, IDCANCEL})
        ImpostaBottone(GetDlgItem(id), 0, 0);
    return TRUE;
}

void DlgCalcolatriceOre::TestiTotale(int nMinuti, QString& strOreMinuti, QString& strOreDecimali)
{
    // The whole total, also past a day: two long ranges are more than 24 hours of work, not fewer.
    const int h = nMinuti / 60;
    // Division and remainder both truncate toward zero and so agree in sign: 450 gives 7 and 30,
    // or 7.5 decimal hours, while -90 gives -1 and -30, or -1.5.
    const int m = nMinuti % 60;
    strOreMinuti = QString::asprintf("%d ore %d minuti", h, m);
    strOreDecimali = FormatPlain(double(h * 60 + m) / 60.0, 2);
}

void DlgCalcolatriceOre::OnBnClickedCalcola()
{
    UpdateData(TRUE);
    // Needs the members just read from the pickers. 08:00 to 12:00 is 720 - 480 = 240 and 13:30 to
    // 17:00 is 1020 - 810 = 210, so TestiTotale gets 450.
    const int nMattino = MinutiDelGiorno(m_dtMattinoA) - MinutiDelGiorno(m_dtMattinoDa);
    const int nPomeriggio = MinutiDelGiorno(m_dtPomeriggioA) - MinutiDelGiorno(m_dtPomeriggioDa);
    TestiTotale(nMattino + nPomeriggio, m_strOreMinuti, m_strOreDecimali);
    UpdateData(FALSE);
}
