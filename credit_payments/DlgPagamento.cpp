/*
 * Records or changes one payment, either an advance on a site or the payment of a sales invoice,
 * and keeps the paid state of the invoices concerned in step. Opening settles the members first,
 * from a stored payment, a copy of one, an invoice or a site, and then fills the lists that depend
 * on them. Each selection handler reads the controls with UpdateData(TRUE), works on the members
 * and shows the result with UpdateData(FALSE). m_strFattura and m_strIDCol are the state they
 * share: blank or "0" means no link, and an invoice outweighs a site. Controlla compares the typed
 * amount with the figures AggiornaImporti worked out, and SalvaRecord stores the row and the
 * invoices' paid state together.
 */
#include "DlgPagamento.h"

#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_DateCtrl.h"
#include "QS_Func/QS_Edit.h"
#include "QS_Func/QS_EditNum.h"
#include "QS_Func/QS_Label.h"
#include "app/DbUtil.h"
#include "app/Incassi.h"
#include "app/MainApp.h"
#include "app/NumberText.h"
#include "app/NumeroCasella.h"
#include "platform/shell/Desktop.h"
#include "platform/ui/RicercaLista.h"

#include <QBoxLayout>
#include <QDateTime>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSizePolicy>

#include <memory>

namespace {

constexpr COLORREF kBlu = RGB(0, 0, 255);

// Two spellings of "no link" are in use: an identity not set yet is empty, while the lists' first
// lines and the handlers give "0". Testing for just one of them would let the other through as a
// real identity.
bool Nessuno(const QString& s)
{
    return s.trimmed().isEmpty() || s.trimmed() == QLatin1String("0");
}

// A payment kind of the list: an advance on a site, an invoice's payment, a supplier's.
bool TipoConosciuto(const QString& k)
{
    return k == QLatin1String("1") || k == QLatin1String("2") || k == QLatin1String("3");
}

// Items after the heading stay in the order of their first column's text.
int InserisciOrdinata(QS_ComboBox* cb, const QString& testo)
{
    // Row 0 is the heading or the blank line, so the search starts after it. A text equal to one
    // already listed goes behind it. The comparison is by text and not by number: with "1" and "2"
    // listed, "10" stops at "2" and lands between them.
    int i = 1;
    while (i < cb->count() && QString::compare(cb->itemText(i), testo, Qt::CaseInsensitive) <= 0)
        ++i;
    cb->insertItem(i, testo);
    return i;
}

// The column is a parameter because the identity sits in column 0 for kinds and invoices but in
// column 1 for clients and sites. The result goes straight to setCurrentIndex, where -1 means no
// selection; an empty value gives -1 at once, so it cannot match an item whose cell is blank.
int TrovaVoce(const QS_ComboBox* cb, int nColonna, const QString& valore)
{
    if (valore.isEmpty()) return -1;
    for (int i = 0; i < cb->count(); ++i)
        if (cb->GetItemText(i, nColonna) == valore) return i;
    return -1;
}

// A figure read from the archive shown the Italian way ("0.00" with nothing paid gives 0,00).
QString Soldi(const QString& s)
{
    return FormatMoney(StrToDouble(s));
}

// The money amounts compared at the cent.
double Cent(double x)
{
    // Sums of doubles carry tiny remainders: 0.1 + 0.2 comes out slightly above 0.3. Rounded here
    // both sides are 0.30, so an exact settlement does not count as an excess.
    return RoundDouble(x, 2);
}

} // namespace

DlgPagamento::DlgPagamento(QWidget* pParent) : EditorBase(pParent)
{
    SetWindowText(QStringLiteral("Pagamento"));
    m_strHelpTopic = QStringLiteral("HIDD_DLG_PAGAMENTO.htm");
    // The form has to exist before the rest of the constructor runs, because the connect call
    // below uses m_cbTipo, which is assigned in CreaModulo.
    CreaModulo();
    MapClicked(ID_HELP, [] { shell::Desktop::instance().showHelp(QStringLiteral("HIDD_DLG_ACCONTO.htm")); });
    MapClicked(IDC_SALDA, [this] { OnBnClickedSalda(); });
    MapCommand(IDC_TIPOPAGAMENTO, CBN_SELCHANGE, [this] { OnCbnSelchangeTipoPagamento(); });
    MapCommand(IDC_CLIENTE, CBN_SELCHANGE, [this] { OnCbnSelchangeCliente(); });
    MapCommand(IDC_CANTIERE, CBN_SELCHANGE, [this] { OnCbnSelchangeCantiere(); });
    MapCommand(IDC_FATTURA, CBN_SELCHANGE, [this] { OnCbnSelchangeFattura(); });
    // The form follows the kind in sight, as typing finds it (or Esc puts the settled one back),
    // before the clerk settles it; what the kind fills waits for the settle.
    connect(m_cbTipo, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!IsInitialized() || IsEnded() || InScrittura()) return;
        // The heading carries "0", which is not a known kind, so passing over it shows the settled
        // kind's form again. m_strTipoPagamento is deliberately not touched here:
        // OnCbnSelchangeTipoPagamento compares it with the new choice, and an early change would
        // make the two look equal and skip the refill.
        const QString k = i >= 0 ? m_cbTipo->GetItemText(i, 0) : QString();
        MostraModuloTipo(TipoConosciuto(k) ? k : m_strTipoPagamento);
    });
}

DlgPagamento::~DlgPagamento() = default;

void DlgPagamento::CreaModulo()
{
    QVBoxLayout* root = RootLayout();
    auto* titolo = Place(root, new QS_Label, IDC_TITOLO);
    titolo->SetFontBold(TRUE).SetFontSize(14).SetTextColor(RGB(255, 255, 0)).SetBkColor(RGB(0, 85, 230), RGB(126, 158, 229), TRUE);
    titolo->setFixedHeight(40);

    QHBoxLayout* ids = NewRow();
    // Labels that are not looked up again take running numbers from here. The ones
    // MostraModuloTipo renames, disables or hides have identifiers of their own, so adding a row
    // does not shift them.
    int nEtichetta = 2000;
    for (const auto& [id, testo] : {std::pair{int(IDC_ID), "ID:"}, std::pair{int(IDC_IDCOL), "IDCOL:"},
                                    std::pair{int(IDC_TIPO), "TIPO:"}}) {
        AddControl(ids, nEtichetta++, CtrlKind::Static, QString::fromLatin1(testo))->setEnabled(false);
        auto* e = Place(ids, new QS_Edit, id);
        e->setFixedWidth(90);
        e->setEnabled(false);
    }
    ids->addStretch();

    QGridLayout* g = NewGrid();
    g->setColumnStretch(1, 1);
    auto etichetta = [&](int r, int id, const QString& testo) {
        static_cast<QLabel*>(AddControl(g, r, 0, id, CtrlKind::Static, testo))
            ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    etichetta(0, IDC_LBL_TIPOPAGAMENTO, QStringLiteral("Tipo Pagamento:"));
    m_cbTipo = Place(g, 0, 1, new QS_ComboBox, IDC_TIPOPAGAMENTO, QString(), 1, 2);
    etichetta(1, IDC_LBL_CLIENTE, QStringLiteral("Cliente:"));
    m_cbCliente = Place(g, 1, 1, new QS_ComboBox, IDC_CLIENTE, QString(), 1, 2);
    etichetta(2, IDC_LBL_CANTIERE, QStringLiteral("Cantiere:"));
    m_cbCantiere = Place(g, 2, 1, new QS_ComboBox, IDC_CANTIERE, QString(), 1, 2);
    etichetta(3, IDC_LBL_FATTURA, QStringLiteral("Fattura:"));
    m_cbFattura = Place(g, 3, 1, new QS_ComboBox, IDC_FATTURA, QString(), 1, 2);
    etichetta(4, nEtichetta++, QStringLiteral("Data pagamento:"));
    m_dtcData = Place(g, 4, 1, new QS_DateCtrl, IDC_DATA);
    m_dtcData->setMinimumWidth(140);
    etichetta(5, nEtichetta++, QStringLiteral("Descrizione:"));
    Place(g, 5, 1, new QS_Edit, IDC_DESCRIZIONE, QString(), 1, 2);
    etichetta(6, nEtichetta++, QStringLiteral("Importo:"));
    auto* importo = Place(g, 6, 1, new QS_EditNum, IDC_IMPORTO);
    importo->setAlignment(Qt::AlignRight);
    // Money, as every amount box: at the cent, bounded by the amount kind.
    importo->SetTipo(TipoNumero::Importo);
    Place(g, 6, 2, new QPushButton, IDC_SALDA, QStringLiteral("<< Salda"));
    etichetta(7, nEtichetta++, QStringLiteral("Riferimento:"));
    Place(g, 7, 1, new QS_Edit, IDC_RIFERIMENTO, QString(), 1, 2);
    const std::pair<int, const char*> figure[] = {{IDC_PAGATO, "Pagamenti gia fatti:"},
                                                  {IDC_DAINCASSARE, "Da incassare:"},
                                                  {IDC_TOTALEFATTURA, "Totale fattura:"},
                                                  {IDC_FATTOOGGI, "Fatto a oggi:"}};
    int r = 8;
    for (const auto& [id, testo] : figure) {
        const int idEtichetta = id == IDC_TOTALEFATTURA ? int(IDC_LBL_TOTALEFATTURA)
                                : id == IDC_FATTOOGGI   ? int(IDC_LBL_FATTOOGGI)
                                                        : nEtichetta++;
        etichetta(r, idEtichetta, QString::fromLatin1(testo));
        auto* e = Place(g, r, 1, new QS_EditNum, id);
        e->setAlignment(Qt::AlignRight);
        ++r;
    }
    // "Fatto a oggi" comes and goes with the kind: its row keeps its place meanwhile, so that no
    // box moves under a click aimed at it.
    for (int id : {int(IDC_LBL_FATTOOGGI), int(IDC_FATTOOGGI)}) {
        // Label and box are treated alike and both start hidden; MostraModuloTipo shows them for
        // an advance, or for an invoice payment that has no invoice yet.
        QWidget* w = GetDlgItem(id);
        QSizePolicy sp = w->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        w->setSizePolicy(sp);
        w->setVisible(false);
    }

    QHBoxLayout* bottoni = NewRow();
    Place(bottoni, new QS_Button, ID_HELP, QStringLiteral("Aiuto"));
    bottoni->addStretch();
    Place(bottoni, new QS_Button, IDOK, QStringLiteral("OK"));
    Place(bottoni, new QS_Button, IDCANCEL, QStringLiteral("Chiudi"));
    for (int id : {int(ID_HELP), int(IDOK), int(IDCANCEL)})
        GetDlgItem(id)->setMinimumSize(100, 40);

    SetTabOrder({IDC_TIPOPAGAMENTO, IDC_CLIENTE, IDC_CANTIERE, IDC_FATTURA, IDC_DATA, IDC_DESCRIZIONE, IDC_IMPORTO,
                 IDC_SALDA, IDC_RIFERIMENTO, IDOK, IDCANCEL, ID_HELP});
    resize(640, 560);
}

void DlgPagamento::ImpostaTooltip()
{
    ::ImpostaTooltip(
        this,
        {{IDC_DATA, QStringLiteral("Scrivere o selezionare dalla lista la data dell'avvenuto pagamento.\nEs: 05/01/09 "
                                   "\n05 = giorno\n01 = mese(gennaio)\n09 = anno(2009)")},
         {IDC_IMPORTO, QStringLiteral("Scrivere l'importo del pagamento.\nEs: 100,56")},
         {IDC_PAGATO, QStringLiteral("Non modificabile\nIndica il totale dei pagamenti già effettuati.")},
         {IDC_DAINCASSARE, QStringLiteral("Non modificabile\nIndica il totale dei pagamenti da incassare(da avere).")},
         {IDC_FATTURA, QStringLiteral("Solo nell caso dei cantieri dove possiamo avere più fatture\nSelezionare dalla "
                                      "lista la fattura per la quale abbiamo ricevuto il pagamento.")},
         {IDC_DESCRIZIONE, QStringLiteral("Scrivere una breve descrizione del pagamento.\nEs: Pagamento ricevuto "
                                          "presso il nostro ufficio.")},
         {IDC_RIFERIMENTO, QStringLiteral("Scrivere un riferimento del pagamento.\nEs: As 0123456789 (assegno "
                                          "numero 0123456789)")}});
}

// ---- Data exchange ----

void DlgPagamento::DoDataExchange(CDataExchange* pDX)
{
    EditorBase::DoDataExchange(pDX);
    if (!pDX->m_bSaveAndValidate) SetDlgItemText(IDC_TITOLO, m_strTitolo);
    // These pairs travel both ways, the disabled and read-only boxes included. A member changed in
    // code must therefore be shown with UpdateData(FALSE) before the next UpdateData(TRUE), or the
    // old text in its box overwrites it.
    const std::pair<int, QString*> testi[] = {{IDC_ID, &m_strID},
                                              {IDC_IDCOL, &m_strIDCol},
                                              {IDC_TIPO, &m_strTipo},
                                              {IDC_DESCRIZIONE, &m_strDescrizione},
                                              {IDC_IMPORTO, &m_strImporto},
                                              {IDC_RIFERIMENTO, &m_strRiferimento},
                                              {IDC_PAGATO, &m_strPagato},
                                              {IDC_DAINCASSARE, &m_strDaIncassare},
                                              {IDC_TOTALEFATTURA, &m_strTotaleFattura},
                                              {IDC_FATTOOGGI, &m_strFattoOggi}};
    for (const auto& [id, membro] : testi)
        DDX_Text(pDX, id, *membro);
    if (pDX->m_bSaveAndValidate) {
        // With nothing selected the member keeps its value, so a kind or invoice that is absent
        // from its list is not lost by reading the form. Column 0 holds the identity, which the
        // list does not draw.
        if (m_cbTipo->currentIndex() >= 0) m_strTipoPagamento = m_cbTipo->GetItemText(m_cbTipo->currentIndex(), 0);
        if (m_cbFattura->currentIndex() >= 0) m_strFattura = m_cbFattura->GetItemText(m_cbFattura->currentIndex(), 0);
        // Just the names are taken from these two lists. Their identities are read from column 1
        // by the selection handlers.
        m_strCliente = m_cbCliente->currentText();
        m_strCantiere = m_cbCantiere->currentText();
        // The control has a calendar date even when the user left it empty, so the flag decides. A
        // null status later tells ColonneRecord that there is no date to write over a stored one.
        if (m_dtcData->m_bDataImpostata)
            m_dtData = COleDateTime(QDateTime(m_dtcData->date(), QTime(0, 0)));
        else
            m_dtData.SetStatus(COleDateTime::null);
    } else {
        const int nTipo = TrovaVoce(m_cbTipo, 0, m_strTipoPagamento);
        // A kind that is not in the list falls back on the heading, or on no selection while the
        // list is still empty. The three lists below show no selection instead when their identity
        // is missing.
        m_cbTipo->setCurrentIndex(nTipo >= 0 ? nTipo : (m_cbTipo->count() > 0 ? 0 : -1));
        m_cbCliente->setCurrentIndex(Nessuno(m_strIDCliente) ? -1 : TrovaVoce(m_cbCliente, 1, m_strIDCliente));
        m_cbCantiere->setCurrentIndex(Nessuno(m_strIDCol) ? -1 : TrovaVoce(m_cbCantiere, 1, m_strIDCol));
        m_cbFattura->setCurrentIndex(Nessuno(m_strFattura) ? -1 : TrovaVoce(m_cbFattura, 0, m_strFattura));
        if (m_dtData.GetStatus() == COleDateTime::valid) m_dtcData->setDate(m_dtData.toQDateTime().date());
        m_dtcData->UpdateFormat();
    }
}

// ---- Opening ----

BOOL DlgPagamento::OnInitDialog()
{
    EditorBase::OnInitDialog();
    ScritturaControlli guard(*this);
    // A new payment starts with a date set. This has to precede the load, because
    // DBCaricaPagamento switches the flag off for a stored payment without a date.
    m_dtcData->m_bDataImpostata = 1;
    m_dtcData->InitControl();
    ImpostaCornice();
    GetDlgItemAs<QS_Edit>(IDC_IMPORTO)->SetAllowedChars("01234567890,-.2");
    for (int id : {IDC_PAGATO, IDC_DAINCASSARE, IDC_TOTALEFATTURA, IDC_FATTOOGGI})
        GetDlgItemAs<QS_Edit>(id)->SetReadOnly(TRUE);

    // An empty m_strID means a new payment, filled from the first source that is set: a payment to
    // copy, then an invoice, then a site. An opener that sets both invoice and site therefore gets
    // the invoice's figures.
    if (m_strID.isEmpty()) {
        if (!m_strIDCarica.isEmpty()) {
            // A copy: the stored payment's values fill the new one.
            DBCaricaPagamento();
            m_strIDCarica.clear();
        } else if (!m_strFattura.isEmpty()) {
            // What the invoice still owes: its due (the net under a withholding) less its credit
            // notes and its payments.
            const ContoFattura conto = DBGetFatturaVConto(theApp.m_pDB, m_strFattura);
            m_strPagato = FormatMoney(conto.dPagato);
            m_strTotaleFattura = FormatMoney(DovutoFattura(conto));
            // What the credit notes gave back has no box of its own. It is kept as a number so
            // that ContoMostrato can rebuild the account later from the figures on the form.
            m_dAccreditato = RestituitoNote(conto);
            m_strDaIncassare = m_strImporto = FormatMoney(ResiduoDaIncassare(conto));
            m_strTipoPagamento = QStringLiteral("2");
            // Asking for something paid or credited keeps an untouched invoice with a zero total
            // from being reported as settled. Less than ten cents left counts as settled. This is
            // a notice and not a refusal: the window still opens.
            if ((conto.dPagato > 0 || conto.dAccreditato > 0) && DaIncassare(conto) < 0.1)
                MessageBox(QStringLiteral("Attenzione! \nImpossibile avere nuovi pagamenti. \nLa fattura e stata pagata "
                                          "integralmente. "),
                           QString(), MB_OK);
        } else if (!m_strIDCol.isEmpty()) {
            m_strTipoPagamento = QStringLiteral("1");
            m_strIDCliente = theApp.DBGetCantiereIdCl(m_strIDCol);
            AggiornaImporti();
        }
        // This must wait until the copy has been read: DBCaricaPagamento uses m_strIDCarica, and
        // leaves the stored kind unrecorded, while m_strID is empty. From here on "0" marks the
        // payment as not stored yet.
        m_strID = QStringLiteral("0");
    } else {
        DBCaricaPagamento();
    }

    m_cbTipo->SetColumnCount(2);
    m_cbTipo->SetColumnWidth(0, 0);
    m_cbTipo->SetColumnWidth(1, 320);
    // Client and site lists show the name; the identity stays with the item, undrawn.
    m_cbCliente->SetColumnCount(1);
    m_cbCliente->SetColumnWidth(0, 320);
    m_cbCantiere->SetColumnCount(1);
    m_cbCantiere->SetColumnWidth(0, 320);
    m_cbFattura->SetColumnCount(4);
    m_cbFattura->SetColumnWidth(0, 0);
    m_cbFattura->SetColumnWidth(1, 60);
    m_cbFattura->SetColumnWidth(2, 120);
    m_cbFattura->SetColumnWidth(3, 220);
    // The lists follow the values because their queries filter by kind, client and site, and each
    // fill ends by selecting the current identity. The final UpdateData(FALSE) comes last for the
    // same reason: it can select just items that are already there.
    RiempiTipiPagamento();
    RiempiClienti();
    RiempiCantieri();
    RiempiFatture();
    ImpostaTooltip();
    UpdateData(FALSE);
    return TRUE;
}

// ---- Lists ----

void DlgPagamento::RiempiTipiPagamento()
{
    m_cbTipo->clear();
    // Column 0 has zero width and carries the kind's identity, column 1 the text the clerk reads.
    // The heading's "0" is outside the range 1 to 3 that Controlla accepts, so leaving the list on
    // it blocks the save.
    m_cbTipo->addItem(QStringLiteral("0"));
    m_cbTipo->SetItemText(0, 1, QStringLiteral("Motivo pagamento"));
    m_cbTipo->SetItemBold(0, TRUE);
    m_cbTipo->SetItemTextColor(0, kBlu);
    ui::SegnaVoceSpeciale(m_cbTipo, 0);
    DbForEachRow(theApp.m_pDB, QStringLiteral("SELECT * FROM CATPAG "), [&](CDaoRecordset& rs) {
        const int i = InserisciOrdinata(m_cbTipo, DbField(rs, QStringLiteral("ID")));
        m_cbTipo->SetItemText(i, 1, DbField(rs, QStringLiteral("NOME")));
    });
    m_cbTipo->setCurrentIndex(TrovaVoce(m_cbTipo, 0, m_strTipoPagamento));
}

void DlgPagamento::RiempiClienti()
{
    m_cbCliente->clear();
    m_cbCliente->addItem(QString());
    m_cbCliente->SetItemText(0, 1, QStringLiteral("0"));
    m_cbCliente->SetItemBold(0, TRUE);
    m_cbCliente->SetItemTextColor(0, kBlu);
    QString sql;
    // The kind narrows the list to names that can have such a payment: clients with a site for an
    // advance, clients with an invoice for an invoice payment, suppliers with a purchase invoice
    // for kind 3. Without a kind the clients are not filtered. DISTINCTROW lists a client with
    // three sites once and not three times.
    if (m_strTipoPagamento == QLatin1String("1"))
        sql = QStringLiteral("SELECT DISTINCTROW CLIENTI.ID, CLIENTI.NOME ") +
              QStringLiteral("FROM CLIENTI INNER JOIN CANTIERI ON CLIENTI.ID = CANTIERI.IDCL ");
    else if (m_strTipoPagamento == QLatin1String("2"))
        sql = QStringLiteral("SELECT DISTINCTROW CLIENTI.ID, CLIENTI.NOME ") +
              QStringLiteral("FROM CLIENTI INNER JOIN FATTUREV ON CLIENTI.ID = FATTUREV.IDCL ");
    else if (m_strTipoPagamento == QLatin1String("3"))
        sql = QStringLiteral("SELECT DISTINCTROW FORNITORI.ID, FORNITORI.NOME ") +
              QStringLiteral("FROM FORNITORI INNER JOIN FATTACQS ON FORNITORI.ID = FATTACQS.IDFOR ");
    else
        sql = QStringLiteral("SELECT DISTINCTROW CLIENTI.ID, CLIENTI.NOME ") + QStringLiteral("FROM CLIENTI ");
    DbForEachRow(theApp.m_pDB, sql, [&](CDaoRecordset& rs) {
        // The fields are read by position, identity first and name second, because the same code
        // serves CLIENTI and FORNITORI. A new query here must keep that order. In the list they
        // swap places: the name in column 0 gives the sorting, the identity goes to column 1.
        const int i = InserisciOrdinata(m_cbCliente, VariantToStr(rs.GetFieldValue(1), 2));
        m_cbCliente->SetItemText(i, 1, VariantToStr(rs.GetFieldValue(0), 2));
    });
    m_cbCliente->setCurrentIndex(TrovaVoce(m_cbCliente, 1, m_strIDCliente));
}

void DlgPagamento::RiempiCantieri()
{
    m_cbCantiere->clear();
    m_cbCantiere->addItem(QString());
    m_cbCantiere->SetItemText(0, 1, QStringLiteral("0"));
    m_cbCantiere->SetItemBold(0, TRUE);
    m_cbCantiere->SetItemTextColor(0, kBlu);
    if (m_strIDCliente.trimmed().isEmpty()) m_strIDCliente = QStringLiteral("0");
    QString sql = QStringLiteral("SELECT ID, NOME FROM CANTIERI ");
    // Client "0" adds no condition, so the sites of the whole archive are listed.
    if (m_strIDCliente != QLatin1String("0")) sql += QStringLiteral("WHERE IDCL=") + SqlId(m_strIDCliente);
    DbForEachRow(theApp.m_pDB, sql, [&](CDaoRecordset& rs) {
        const int i = InserisciOrdinata(m_cbCantiere, DbField(rs, QStringLiteral("NOME")));
        m_cbCantiere->SetItemText(i, 1, DbField(rs, QStringLiteral("ID")));
    });
    m_cbCantiere->setCurrentIndex(TrovaVoce(m_cbCantiere, 1, m_strIDCol));
}

void DlgPagamento::RiempiFatture()
{
    m_cbFattura->clear();
    m_cbFattura->addItem(QStringLiteral("0"));
    const char* const testa[] = {"Numero", "Data", "Importo"};
    for (int c = 0; c < 3; ++c)
        m_cbFattura->SetItemText(0, c + 1, QString::fromLatin1(testa[c]));
    m_cbFattura->SetItemBold(0, TRUE);
    m_cbFattura->SetItemTextColor(0, kBlu);
    ui::SegnaVoceSpeciale(m_cbFattura, 0);
    if (m_strIDCliente.trimmed().isEmpty()) m_strIDCliente = QStringLiteral("0");
    if (m_strIDCol.trimmed().isEmpty()) m_strIDCol = QStringLiteral("0");
    QString sql = QStringLiteral("SELECT ID, COD, DATA, IMPONIBILE FROM FATTUREV ");
    // The site narrows the list once a client is known. With both, the site's condition replaces
    // the client's; with neither client nor condition the whole invoice archive is listed.
    if (m_strIDCliente != QLatin1String("0")) {
        if (m_strIDCol != QLatin1String("0"))
            sql += QStringLiteral("WHERE IDCANT=") + SqlId(m_strIDCol);
        else
            sql += QStringLiteral("WHERE IDCL=") + SqlId(m_strIDCliente);
    }
    DbForEachRow(theApp.m_pDB, sql, [&](CDaoRecordset& rs) {
        const int i = InserisciOrdinata(m_cbFattura, DbField(rs, QStringLiteral("ID")));
        m_cbFattura->SetItemText(i, 1, DbField(rs, QStringLiteral("COD")));
        m_cbFattura->SetItemText(i, 2, DbField(rs, QStringLiteral("DATA")));
        m_cbFattura->SetItemText(i, 3, DbField(rs, QStringLiteral("IMPONIBILE")));
    });
    m_cbFattura->setCurrentIndex(TrovaVoce(m_cbFattura, 0, m_strFattura));
}

// ---- Choices ----

void DlgPagamento::OnCbnSelchangeTipoPagamento()
{
    // Taken before UpdateData(TRUE), which already stores the new kind in the member. Read
    // afterwards it would equal the new choice, and the lists would not be refilled.
    const QString strPrima = m_strTipoPagamento;
    UpdateData(TRUE);
    const int i = m_cbTipo->currentIndex();
    m_strTipoPagamento = i >= 0 ? m_cbTipo->GetItemText(i, 0) : QString();
    if (m_strTipoPagamento.isEmpty()) m_strTipoPagamento = QStringLiteral("0");
    if (m_strTipoPagamento != QLatin1String("0") && m_strTipoPagamento != strPrima) {
        RiempiClienti();
        // An advance must not keep an invoice: TipoDaCollegamento goes by the link, so with an
        // invoice left in place the payment would be stored as kind 2 despite the choice made
        // here.
        if (m_strTipoPagamento == QLatin1String("1") && !Nessuno(m_strFattura)) {
            m_strFattura = m_strPagato = m_strDaIncassare = m_strTotaleFattura = m_strFattoOggi = QStringLiteral("0");
        }
        AggiornaControlliTipo();
    }
    UpdateData(FALSE);
}

void DlgPagamento::OnCbnSelchangeCliente()
{
    const QString strPrima = m_strIDCliente;
    UpdateData(TRUE);
    const int i = m_cbCliente->currentIndex();
    m_strIDCliente = i >= 0 ? m_cbCliente->GetItemText(i, 1) : QString();
    if (m_strIDCliente.isEmpty()) m_strIDCliente = QStringLiteral("0");
    // The blank line and the client already chosen leave the site list, the invoice list and the
    // figures as they are.
    if (m_strIDCliente != QLatin1String("0") && m_strIDCliente != strPrima) {
        RiempiCantieri();
        RiempiFatture();
        m_strPagato = m_strDaIncassare = m_strTotaleFattura = QStringLiteral("0");
    }
    UpdateData(FALSE);
}

void DlgPagamento::OnCbnSelchangeCantiere()
{
    UpdateData(TRUE);
    const int i = m_cbCantiere->currentIndex();
    m_strIDCol = i >= 0 ? m_cbCantiere->GetItemText(i, 1) : QString();
    if (m_strIDCol.isEmpty()) m_strIDCol = QStringLiteral("0");
    // The invoices are listed again for the new site before the figures are read. While an invoice
    // is still set, AggiornaImporti shows its account and not the site's.
    RiempiFatture();
    AggiornaImporti();
    UpdateData(FALSE);
}

// The invoice choice also settles the kind. Picking an invoice turns no kind or an advance into
// kind 2, going back to the heading turns kind 2 into an advance, and a supplier payment keeps its
// kind and figures.
void DlgPagamento::OnCbnSelchangeFattura()
{
    UpdateData(TRUE);
    const int i = m_cbFattura->currentIndex();
    m_strFattura = i >= 0 ? m_cbFattura->GetItemText(i, 0) : QString();
    if (m_strFattura.isEmpty()) m_strFattura = QStringLiteral("0");
    if (m_strFattura == QLatin1String("0")) {
        // The heading line: a payment of an invoice becomes an advance on the site.
        if (m_strTipoPagamento == QLatin1String("2")) {
            m_strTipoPagamento = QStringLiteral("1");
            if (!m_strIDCol.isEmpty()) {
                AggiornaImporti();
                AggiornaControlliTipo();
            }
        }
    } else if (m_strTipoPagamento == QLatin1String("0") || m_strTipoPagamento == QLatin1String("1") ||
               m_strTipoPagamento == QLatin1String("2")) {
        if (m_strTipoPagamento != QLatin1String("2")) {
            m_strTipoPagamento = QStringLiteral("2");
            AggiornaControlliTipo();
        }
        // The figures depend on m_strFattura alone once it is set, so they can be read after the
        // kind has changed. The form is adapted again afterwards because its labels depend on
        // whether there is an invoice.
        AggiornaImporti();
        AggiornaControlliTipo();
    }
    UpdateData(FALSE);
}

void DlgPagamento::AggiornaControlliTipo()
{
    if (m_strFattura.isEmpty()) m_strFattura = QStringLiteral("0");
    MostraModuloTipo(m_strTipoPagamento);
}

// The kind comes as a parameter and no member is written, so the form can preview a kind that is
// merely highlighted in the list. Starting from the defaults each time means that nothing of the
// previous kind's form stays behind.
void DlgPagamento::MostraModuloTipo(const QString& k)
{
    // No kind: the form as the window opens.
    QString strCliente = QStringLiteral("Cliente:"), strTotale = QStringLiteral("Totale fattura:");
    bool bFattoOggi = false;
    bool bListe = true; // the client, site and invoice lists take a choice
    if (k == QLatin1String("1")) {
        strTotale = QStringLiteral("Totale fatturato:");
        bFattoOggi = true;
    } else if (k == QLatin1String("2")) {
        // An invoice payment without an invoice yet is shown like an advance, with the invoiced
        // total and the works done to date; both give way once an invoice is chosen.
        const bool bFattura = !Nessuno(m_strFattura);
        strTotale = bFattura ? QStringLiteral("Totale fattura:") : QStringLiteral("Totale fatturato:");
        bFattoOggi = !bFattura;
    } else if (k == QLatin1String("3")) {
        strCliente = QStringLiteral("Fornitore:");
        // The three lists are switched off for a supplier payment, whose link ColonneRecord does
        // not write. Their choices would have no effect on the stored row.
        bListe = false;
    }
    SetDlgItemText(IDC_LBL_CLIENTE, strCliente);
    SetDlgItemText(IDC_LBL_TOTALEFATTURA, strTotale);
    GetDlgItem(IDC_LBL_FATTOOGGI)->setVisible(bFattoOggi);
    GetDlgItem(IDC_FATTOOGGI)->setVisible(bFattoOggi);
    for (int id : {int(IDC_CLIENTE), int(IDC_LBL_CLIENTE), int(IDC_CANTIERE), int(IDC_LBL_CANTIERE), int(IDC_FATTURA),
                   int(IDC_LBL_FATTURA)})
        GetDlgItem(id)->setEnabled(bListe);
    update();
}

// Leaving out the payment being changed keeps it from counting twice. If an invoice of 1000 has
// payments of 300 (this one) and 200, the paid figure is 200; adding the 300 in the amount box
// gives 500 and not 800. A new payment has nothing to leave out and gives "0".
QString DlgPagamento::IdEscluso() const
{
    return Nessuno(m_strID) ? QStringLiteral("0") : m_strID;
}

// Rebuilds the invoice's account from the form, as if dImporto were already paid; 0 gives the
// state before this payment. The total on the form is already DovutoFattura's result, hence the 0
// in second place. With a due of 1000, credit notes of 100, 200 paid and 300 typed, the paid part
// becomes 500 and 400 is left.
ContoFattura DlgPagamento::ContoMostrato(double dImporto) const
{
    return ContoFattura{StrToDouble(m_strTotaleFattura), 0, m_dAccreditato, StrToDouble(m_strPagato) + dImporto};
}

// Works out the figures for the invoice if there is one, otherwise for the site; with neither link
// they stay as they were. It changes members and not controls, so its callers must still show
// them.
void DlgPagamento::AggiornaImporti()
{
    if (m_strFattura.isEmpty()) m_strFattura = QStringLiteral("0");
    if (m_strIDCol.isEmpty()) m_strIDCol = QStringLiteral("0");
    if (m_strFattura != QLatin1String("0")) {
        // The other payments: a stored payment being changed is left out.
        const ContoFattura conto = DBGetFatturaVConto(theApp.m_pDB, m_strFattura, IdEscluso());
        m_strPagato = FormatMoney(conto.dPagato);
        m_strTotaleFattura = FormatMoney(DovutoFattura(conto));
        m_dAccreditato = RestituitoNote(conto);
        // What the invoice owes before this payment, whatever amount is typed.
        m_strDaIncassare = FormatMoney(ResiduoDaIncassare(ContoMostrato(0)));
    } else if (m_strIDCol != QLatin1String("0")) {
        // The other advances on the site, again without this payment, so that Controlla can add
        // the typed amount to them.
        m_strPagato = Soldi(theApp.DBGetCantierePagamenti(m_strIDCol, FALSE, IdEscluso()));
        m_strDaIncassare = theApp.DBGetCantiereResiduoSAL(m_strIDCol);
        m_strTotaleFattura = theApp.DBGetCantiereFatturato(m_strIDCol, FALSE);
        m_strFattoOggi = theApp.DBGetCantiereSaldoSAL(m_strIDCol);
    }
}

void DlgPagamento::OnBnClickedSalda()
{
    UpdateData(TRUE);
    // The amount becomes what is left to collect, whatever was typed before: what the invoice
    // still owes, or the works done less the other advances.
    if (!Nessuno(m_strFattura)) {
        // Passing 0 leaves the typed amount out of the account. Passing the amount itself would
        // lower the result at each press of the button.
        m_strImporto = FormatMoney(ResiduoDaIncassare(ContoMostrato(0)));
        AggiornaImporti();
    } else if (!Nessuno(m_strIDCol)) {
        // For works of 5000 done to date and other advances of 3500 the amount becomes 1500.
        m_strImporto = FormatMoney(ResiduoDaIncassare(StrToDouble(m_strFattoOggi), StrToDouble(m_strPagato)));
    } else {
        m_strImporto = m_strDaIncassare;
    }
    // The button stays: pressed again it gives the same amount.
    UpdateData(FALSE);
}

// ---- Saving ----

bool DlgPagamento::Rifiuta(const QString& strTesto, int nID)
{
    // The message comes first and the focus then moves to the control that needs correcting. The
    // result is false in each case, so that a check in Controlla can refuse and return in one
    // statement.
    MessageBox(strTesto, QStringLiteral("OK"), MB_OK);
    GotoDlgCtrl(GetDlgItem(nID));
    return false;
}

// Checks run in the order of the form and stop at the first refusal, so the clerk deals with one
// message at a time. Blank links become "0" first, because the comparisons further down test for
// "0" and not for blank.
bool DlgPagamento::Controlla()
{
    if (m_strFattura.trimmed().isEmpty()) m_strFattura = QStringLiteral("0");
    if (m_strIDCol.trimmed().isEmpty()) m_strIDCol = QStringLiteral("0");
    const int nTipo = StrToInt(m_strTipoPagamento);
    // The list's heading gives 0 and is refused here together with anything else outside the three
    // kinds.
    if (nTipo < 1 || nTipo > 3) return Rifiuta(QStringLiteral("Selezionare dalla lista un Tipo Pagamento"), IDC_TIPOPAGAMENTO);
    auto inIntervallo = [](const QString& s) {
        const int n = StrToInt(s);
        return n >= 1 && n <= 1000000;
    };
    // One link is enough: a site without an invoice is an advance, an invoice needs no site.
    if (!inIntervallo(m_strIDCol) && !inIntervallo(m_strFattura))
        return Rifiuta(QStringLiteral("Selezionare dalla lista una Cantiere o una Fattura "), IDC_CANTIERE);
    if (m_strDescrizione.size() < 5)
        return Rifiuta(QStringLiteral("Inserire una frase descrittiva con minimo 5 caratteri"), IDC_DESCRIZIONE);
    // The text must be a number before the next check converts it. That check rounds to the cent,
    // so 0,004 counts as nothing and is refused too.
    if (!IsNumber(m_strImporto)) return Rifiuta(QStringLiteral("Inserire un valore numerico"), IDC_IMPORTO);
    // A payment is money received: nothing, or less than nothing, is not one.
    if (Cent(StrToDouble(m_strImporto)) <= 0)
        return Rifiuta(QStringLiteral("L'importo deve essere maggiore di zero"), IDC_IMPORTO);

    // The typed amount plus the other payments. It counts this one once because AggiornaImporti
    // left the stored row out of m_strPagato.
    const double dIncassi = Cent(StrToDouble(m_strImporto) + StrToDouble(m_strPagato));
    QString strDomanda;
    // Going beyond the debt raises a question and not a refusal. With a total of 1000, credit
    // notes of 100, 700 already paid and 250 typed, the message compares 900 with 950. An amount
    // that settles the invoice exactly passes without a question.
    if (m_strFattura != QLatin1String("0")) {
        // Beyond what the invoice still owes; its credit notes lower its total.
        if (DaIncassare(ContoMostrato(StrToDouble(m_strImporto))) < 0)
            strDomanda = QStringLiteral("Totale fattura(%1) <  Incassi(%2) \n\n Sei sicuro di voler registrare il "
                                        "pagamento?")
                             .arg(FormatMoney(Cent(StrToDouble(m_strTotaleFattura)) - Cent(m_dAccreditato)),
                                  FormatMoney(dIncassi));
    } else if (m_strIDCol != QLatin1String("0")) {
        const double dFatto = Cent(StrToDouble(m_strFattoOggi));
        // Advances equal to the works done pass silently; one cent more raises the question.
        if (dIncassi > dFatto)
            strDomanda = QStringLiteral("Fatto ad oggi = %1  <  Incassi = %2 \n\n Sei sicuro di voler registrare "
                                        "il pagamento?")
                             .arg(FormatMoney(dFatto), FormatMoney(dIncassi));
    }
    // No is the default button, so pressing Enter by habit does not record the excess. An answer
    // other than Yes leads back to the amount.
    if (!strDomanda.isEmpty() && MessageBox(strDomanda, QString(), MB_YESNO | MB_ICONERROR | MB_DEFBUTTON2) != IDYES) {
        GotoDlgCtrl(GetDlgItem(IDC_IMPORTO));
        return false;
    }
    return true;
}

int DlgPagamento::SalvaRecord()
{
    // The payment and the paid state of the invoices it leaves and reaches: one transaction.
    std::unique_ptr<CDaoTransaction> t;
    // Without a transaction nothing is written at all. Later failures return before Commit, and t
    // then goes out of scope with the row and the invoices' state uncommitted.
    try {
        t = std::make_unique<CDaoTransaction>(theApp.m_pDB);
    } catch (CDaoException& e) {
        ShowDbWarning(e);
        return -1;
    }
    const bool bNuovo = Nessuno(m_strID);
    // This has to be read before the update overwrites IDCOL. The condition TIPO=2 matters because
    // for an advance the same column holds a site, which would otherwise be taken for an invoice.
    const QString strFatturaPrima =
        bNuovo ? QString()
               : DbLookupField(theApp.m_pDB,
                               QStringLiteral("SELECT IDCOL FROM PAGAMENTI WHERE TIPO=2 AND ID=") + SqlId(m_strID),
                               QStringLiteral("IDCOL"), QString(), QString());
    // The new identity stays in a local variable until the commit has succeeded. Stored in m_strID
    // earlier, it would make a second attempt after a failure update a row that does not exist.
    QString strNuovoID;
    if (bNuovo) {
        if (DBInsertPagamento() != 0) return -1;
        const int nID = DBGetLastIdPagamento();
        if (nID < 0) return -1;
        strNuovoID = QString::asprintf("%d", nID);
    } else if (DBUpdatePagamento() != 0) {
        return -1;
    }
    // An advance reaches no invoice, even if it leaves one. The kind tested is the one stored, not
    // the one shown in the list.
    const QString strFattura = TipoSalvato() == QLatin1String("2") ? m_strFattura : QString();
    // The payment row is already written at this point, so the paid state is worked out with it
    // included. If the payment moves from invoice 12 to invoice 15, both are brought up to date:
    // the first loses the amount, the second gains it.
    for (const QString& f : {strFatturaPrima, strFattura})
        if (DBAggiornaFatturaVPagata(theApp.m_pDB, f) != 0) return -1;
    try {
        t->Commit();
    } catch (CDaoException& e) {
        ShowDbWarning(e);
        return -1;
    }
    if (bNuovo) {
        // The disabled identity box feeds m_strID at each UpdateData(TRUE), so the controls are
        // written as well. Left at "0", the box would turn the next save into a second insert.
        m_strID = strNuovoID;
        ScriviControlli();
    }
    return 0;
}

// The invoice is tested first, so a payment with both links set counts as the invoice's.
QString DlgPagamento::TipoDaCollegamento() const
{
    return Nessuno(m_strFattura) ? QStringLiteral("1") : QStringLiteral("2");
}

QString DlgPagamento::TipoSalvato() const
{
    // A supplier payment being changed keeps its kind; any other row takes it from the chosen
    // invoice or site, so kind 3 never lands on a client's payment.
    if (!Nessuno(m_strID) && m_strTipoMemorizzato == QLatin1String("3")) return QStringLiteral("3");
    return TipoDaCollegamento();
}

// IDCOL has two meanings, told apart by TIPO. A payment of invoice 57 on site 12 is stored as TIPO
// 2 with IDCOL 57; the site is not stored and is found again through the invoice on loading. TIPO
// and IDCOL must therefore change together, which is why both derive from TipoSalvato.
QString DlgPagamento::IdColSalvato() const
{
    return TipoSalvato() == QLatin1String("2") ? m_strFattura : m_strIDCol;
}

// Names the one row the payment points to, matching what IdColSalvato stores: the invoice for kind
// 2, the site for kind 1. An identity of zero or less gives an empty list.
std::vector<EditorBase::Richiamo> DlgPagamento::Richiami()
{
    // A supplier payment's link stays as stored: nothing of it is written.
    const QString tipo = TipoSalvato();
    if (tipo == QLatin1String("2") && StrToInt(m_strFattura) > 0)
        return {{QStringLiteral("FATTUREV"), m_strFattura, QStringLiteral("fattura %1").arg(m_cbFattura->currentText())}};
    if (tipo == QLatin1String("1") && StrToInt(m_strIDCol) > 0)
        return {{QStringLiteral("CANTIERI"), m_strIDCol, QStringLiteral("cantiere %1").arg(m_cbCantiere->currentText())}};
    return {};
}

// One list serves both the insert and the update; InAggiornamento marks the columns that differ.
// The columns with functions work out their value when it is asked for, so they follow the current
// members.
std::vector<ColonnaRecord> DlgPagamento::ColonneRecord()
{
    const bool bFornitore = TipoSalvato() == QLatin1String("3");
    std::vector<ColonnaRecord> c;
    // A supplier payment's link stays as stored.
    if (!bFornitore) {
        ColonnaRecord idCol{QStringLiteral("IDCOL")};
        idCol.valoreSql = [this] { return PrepareStrToDb(IdColSalvato(), 1); };
        idCol.testo = [this] { return IdColSalvato(); };
        c.push_back(idCol);
    }
    c.push_back({QStringLiteral("NOMEAC"), &m_strDescrizione, 0});
    // An update without a date keeps the stored one; an insert without one stores none.
    if (!InAggiornamento() || m_dtData.GetStatus() == COleDateTime::valid)
        c.push_back(ColonnaData(QStringLiteral("DATA"), &m_dtData));
    c.push_back({QStringLiteral("IMPORTO"), &m_strImporto, 1});
    c.push_back({QStringLiteral("RIF"), &m_strRiferimento, 0});
    // The kind written comes from the link and not from the list, so TIPO cannot disagree with the
    // meaning of IDCOL.
    ColonnaRecord tipo{QStringLiteral("TIPO")};
    tipo.valoreSql = [this] { return PrepareStrToDb(TipoSalvato(), 1); };
    tipo.testo = [this] { return TipoSalvato(); };
    c.push_back(tipo);
    // The invoice lives in IDCOL: an update clears the old place.
    if (InAggiornamento()) {
        ColonnaRecord idFatt{QStringLiteral("IDFATT")};
        idFatt.valoreSql = [] { return QStringLiteral("0"); };
        idFatt.testo = [] { return QStringLiteral("0"); };
        c.push_back(idFatt);
    }
    return c;
}

// After a successful insert the member takes the kind really stored, which can differ from the one
// chosen: kind 3 picked on a new payment with an invoice is stored as 2. The caller owns the
// transaction, so success here is not final yet.
int DlgPagamento::DBInsertPagamento()
{
    if (InserisciInTabella() != 0) return -1;
    m_strTipoPagamento = TipoSalvato();
    return 0;
}

// Must directly follow the insert, since another insert on the same connection would replace the
// identity. A result of zero or less becomes -1, and SalvaRecord then leaves without committing.
int DlgPagamento::DBGetLastIdPagamento()
{
    // The identity the insert just made (another program's insert in between cannot take it).
    const qlonglong n = DbUltimaIdentita(theApp.m_pDB);
    if (n <= 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE! \n Nessun ELEMENTO al interno della tabella PAGAMENTI"));
        return -1;
    }
    return int(n);
}

int DlgPagamento::DBUpdatePagamento()
{
    // On failure the member keeps the chosen kind, so the form still shows what the clerk was
    // trying to save.
    if (AggiornaInTabella() != 0) return -1;
    m_strTipoPagamento = TipoSalvato();
    return 0;
}

// Serves both changing and copying: with m_strID empty it reads the payment named by
// m_strIDCarica. If the row is not found, it returns before the figures and the stored kind are
// touched.
void DlgPagamento::DBCaricaPagamento()
{
    const QString strID = m_strID.isEmpty() ? m_strIDCarica : m_strID;
    bool bTrovato = false;
    DbReadFirst(theApp.m_pDB,
                QStringLiteral("SELECT NOMEAC, DATA, IMPORTO, RIF, TIPO, IDFATT, IDCOL ") +
                    QStringLiteral("FROM PAGAMENTI ") + QStringLiteral("WHERE ID=") + SqlId(strID),
                [&](CDaoRecordset& rs) {
                    bTrovato = true;
                    m_strDescrizione = DbField(rs, QStringLiteral("NOMEAC"));
                    m_dtData = VariantToDate(rs.GetFieldValue(QStringLiteral("DATA")));
                    m_strImporto = DbField(rs, QStringLiteral("IMPORTO"));
                    m_strRiferimento = DbField(rs, QStringLiteral("RIF"));
                    m_strTipoPagamento = DbField(rs, QStringLiteral("TIPO"));
                    m_strIDCol = DbField(rs, QStringLiteral("IDCOL"));
                    m_strFattura = DbField(rs, QStringLiteral("IDFATT"));
                });
    if (!bTrovato) return;
    // A stored payment without a date must show an empty date. With the flag left on, the
    // control's own date would be read from the form and saved as the payment's.
    m_dtcData->m_bDataImpostata = m_dtData.GetStatus() == COleDateTime::valid ? 1 : 0;
    m_dtcData->UpdateFormat();
    // Only the row being changed keeps a supplier payment's kind; a copy is a new payment.
    if (!m_strID.isEmpty()) m_strTipoMemorizzato = m_strTipoPagamento;
    if (m_strTipoPagamento == QLatin1String("1")) {
        // An advance's link is the site; a leftover invoice identity means nothing here.
        m_strFattura = QStringLiteral("0");
        if (!Nessuno(m_strIDCol)) {
            m_strIDCliente = theApp.DBGetCantiereIdCl(m_strIDCol);
            // This works because the invoice was set to "0" above: AggiornaImporti looks at the
            // invoice first and would otherwise show its account instead of the site's.
            AggiornaImporti();
            AggiornaControlliTipo();
        } else {
            AfxMessageBox(QStringLiteral("Pagamento per un cantiere non identificato"));
        }
    } else if (m_strTipoPagamento == QLatin1String("2")) {
        // IDFATT, the older place, wins when it is filled; otherwise the invoice is in IDCOL. This
        // must come before m_strIDCol is replaced below by the invoice's site, or the invoice's
        // identity would be lost.
        if (Nessuno(m_strFattura)) m_strFattura = m_strIDCol;
        if (!Nessuno(m_strFattura)) {
            m_strIDCliente = theApp.DBGetFatturaVIdCl(m_strFattura);
            m_strIDCol = theApp.DBGetFatturaVIdCant(m_strFattura);
            // For a payment being changed its own amount is left out of the figures. For a copy
            // m_strID is still empty, so the payment copied from counts among those already made.
            AggiornaImporti();
        } else {
            AfxMessageBox(QStringLiteral("Pagamento per una fattura non identificata"));
        }
    }
}
