/*
 * Builds and runs what the document lists have in common: the button row, the date filter, the
 * client combo and the footer sums. The filter's state is m_strFiltroData with m_dtDal and m_dtAl;
 * ScambiaFiltroData moves it between members and controls, CriterioFiltroData turns it into a
 * condition, and LeggiFiltroData and SalvaUltimo carry it from and to the database. The Crea
 * methods must run before the exchange, because the combo and picker pointers are null until then
 * and are used without a test.
 */
#include "ArchivioDocumenti.h"

#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_DateCtrl.h"
#include "QS_Func/QS_ListCtrl.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "platform/shell/Desktop.h"

#include <QBoxLayout>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>

ArchivioDocumenti::ArchivioDocumenti(QWidget* pParent) : ArchivioBase(pParent)
{
    m_bEscChiude = true;
    m_bArchivioDocumenti = true;
    MapCommand(IDC_DATA, CBN_SELCHANGE, [this] { OnCbnSelchangeData(); });
    MapMessage(WM_QS_DATECHANGE, [this](WPARAM w, LPARAM l) { return OnDateChange(w, l); });
}

// ---- Commands row and band ----

QHBoxLayout* ArchivioDocumenti::CreaBottoni(const QString& strChiudi, bool bDuplica, std::initializer_list<Bottone> altri,
                                            bool bScorciatoie)
{
    // The "&" makes the first letter the button's shortcut: "Nuovo" becomes "&Nuovo", reached with
    // Alt+N. The captions in `altri` do not pass through here, so they carry their own "&" if they
    // want one.
    const auto testo = [bScorciatoie](const char* s) {
        return (bScorciatoie ? QStringLiteral("&") : QString()) + QString::fromUtf8(s);
    };
    QHBoxLayout* bottoni = NewRow();
    Place(bottoni, new QS_Button, IDC_NUOVO, testo("Nuovo"));
    Place(bottoni, new QS_Button, IDC_DUPLICA, testo("Duplica"))->setVisible(bDuplica);
    Place(bottoni, new QS_Button, IDC_MODIFICA, testo("Modifica"));
    Place(bottoni, new QS_Button, IDC_ELIMINA, testo("Elimina"));
    for (const Bottone& b : altri)
        Place(bottoni, new QS_Button, b.nID, QString::fromUtf8(b.testo));
    bottoni->addStretch();
    Place(bottoni, new QS_Button, ID_HELP, QStringLiteral("Aiuto"));
    Place(bottoni, new QS_Button, IDCANCEL, strChiudi);
    return bottoni;
}

void ArchivioDocumenti::CreaFondo()
{
    auto* fondo = static_cast<QLabel*>(AddControl(RootLayout(), IDC_FONDO, CtrlKind::Static, m_strFondo));
    fondo->setAlignment(Qt::AlignCenter);
}

// ---- The date filter ----

QS_ComboBox* ArchivioDocumenti::CreaComboData(QBoxLayout* riga, int nLarghezza)
{
    // The member is set before RiempiFiltroData runs, because that method fills the combo through
    // m_cbData.
    m_cbData = Place(riga, new QS_ComboBox, IDC_DATA);
    m_cbData->setMinimumWidth(nLarghezza);
    RiempiFiltroData();
    return m_cbData;
}

QS_ComboBox* ArchivioDocumenti::CreaComboData(QGridLayout* griglia, int nRiga, int nColonna)
{
    m_cbData = Place(griglia, nRiga, nColonna, new QS_ComboBox, IDC_DATA);
    RiempiFiltroData();
    return m_cbData;
}

void ArchivioDocumenti::CreaDateFiltro(QBoxLayout* riga)
{
    ArchivioBase::CreaDateFiltro(riga, m_dtcDal, m_dtcAl);
}

void ArchivioDocumenti::RiempiFiltroData()
{
    RiempiComboData(m_cbData);
}

void ArchivioDocumenti::ScambiaFiltroData(CDataExchange* pDX)
{
    if (pDX->m_bSaveAndValidate) {
        // The text of an item is the code itself, which is why the way back can use findText. With
        // no current item the code already held is kept.
        if (m_cbData->currentIndex() >= 0) m_strFiltroData = m_cbData->itemText(m_cbData->currentIndex());
        LeggiDateFiltro(m_dtcDal, m_dtcAl, m_dtDal, m_dtAl);
        return;
    }
    // A code no item has (none saved yet) shows the no-filter entry.
    const int i = m_cbData->findText(m_strFiltroData.isEmpty() ? QStringLiteral("0") : m_strFiltroData);
    // An empty code looks for "0"; a code no item has, say "7", falls back to entry 0, and a combo
    // without items gets -1. Only the display falls back: m_strFiltroData is not changed here.
    m_cbData->setCurrentIndex(i >= 0 ? i : (m_cbData->count() > 0 ? 0 : -1));
    ScriviDateFiltro(m_dtcDal, m_dtcAl, m_dtDal, m_dtAl);
}

void ArchivioDocumenti::AbilitaDate()
{
    // This reads the member, not the combo, so the controls must have been read into the members
    // first, as OnCbnSelchangeData does.
    AbilitaControlli({IDC_DAL, IDC_AL, IDC_ETICHETTA_DAL, IDC_ETICHETTA_AL}, m_strFiltroData == QLatin1String("3"));
}

QString ArchivioDocumenti::CriterioFiltroData(const QString& strColonna) const
{
    return CriterioData(strColonna, m_strFiltroData, GiornoFiltro(m_dtDal, m_dtcDal), GiornoFiltro(m_dtAl, m_dtcAl),
                        Oggi());
}

void ArchivioDocumenti::LeggiFiltroData(CDaoRecordset& rs, const char* colCodice, const char* colDal, const char* colAl)
{
    m_strFiltroData = DbField(rs, QString::fromLatin1(colCodice), 0);
    m_dtDal = VariantToDate(rs.GetFieldValue(QString::fromLatin1(colDal)));
    m_dtAl = VariantToDate(rs.GetFieldValue(QString::fromLatin1(colAl)));
}

int ArchivioDocumenti::SalvaUltimo(QList<QPair<QString, QString>> valori, const char* colCodice, const char* colDal,
                                   const char* colAl, const QString& formato)
{
    // `valori` is the method's own copy, so the caller's list stays as it was; the three date
    // values go after the archive's own.
    valori.append({QString::fromLatin1(colCodice), PrepareStrToDb(m_strFiltroData, 0)});
    valori.append({QString::fromLatin1(colDal), DataUltimo(m_dtDal, formato)});
    valori.append({QString::fromLatin1(colAl), DataUltimo(m_dtAl, formato)});
    return ScriviUltimo(valori);
}

void ArchivioDocumenti::Rinnova()
{
    // The list comes first because a footer written with ScriviPiede counts and sums the listed
    // rows. ScriviControlli comes before the footer because ScriviPiede begins by reading the
    // controls back, which would otherwise put their old contents over the members.
    CaricaLista();
    SalvaFiltri();
    ScriviControlli();
    AggiornaTotali();
}

void ArchivioDocumenti::OnCbnSelchangeData()
{
    // The old code is copied before UpdateData(TRUE) overwrites it. An empty one counts as "0", so
    // that going from no saved code to the no-filter entry compares as the same choice.
    const QString prima = m_strFiltroData.isEmpty() ? QStringLiteral("0") : m_strFiltroData;
    UpdateData(TRUE);
    AbilitaDate();
    if (DataDaRiempire(prima, m_strFiltroData, m_dtAl)) Rinnova();
}

LRESULT ArchivioDocumenti::OnDateChange(WPARAM, LPARAM)
{
    // The refresh is handed over as a callback; Rinnova is virtual, so an archive's own override
    // is what runs.
    CambioDateFiltro(m_dtDal, m_dtAl, m_dtcDal, m_dtcAl, [this] { Rinnova(); });
    return 0;
}

// ---- The client combo ----

void ArchivioDocumenti::RiempiComboClienti(QS_ComboBox* pCombo, const QString& strJoin, int nLargCodice)
{
    // `strJoin` is appended as it is, so it must begin with the joined table and bring its own ON
    // clause. DISTINCTROW lists a client with five documents once.
    RiempiComboCodici(pCombo, QStringLiteral("SELECT DISTINCTROW CLIENTI.ID, CLIENTI.NOME FROM CLIENTI INNER JOIN ") + strJoin,
                      QStringLiteral("NOME"), QStringLiteral("ID"), 280, nLargCodice);
}

QString ArchivioDocumenti::IdScelto(const QS_ComboBox* pCombo)
{
    const int i = pCombo->currentIndex();
    // Column 1 holds the identity. No current item gives "", and so does "0", the code of the
    // no-filter entry.
    const QString id = i >= 0 ? pCombo->GetItemText(i, 1) : QString();
    return id == QLatin1String("0") ? QString() : id;
}

// ---- The footer ----

void ArchivioDocumenti::ScriviPiede(QString* pNumero, std::initializer_list<SommaPiede> somme)
{
    // The controls are read first because ScriviControlli writes the members back at the end, and
    // an entry not yet read would be lost. `pNumero` may be null, but each pTesto must point to a
    // string.
    UpdateData(TRUE);
    if (pNumero) *pNumero = TestoNumeroRighe(Lista()->GetItemCount());
    for (const SommaPiede& s : somme)
        *s.pTesto = FormatMoney(SommaColonna(s.nColonna));
    ScriviControlli();
}
