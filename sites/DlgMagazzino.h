// The stock of one site: one row per article with a stock row for the site (initial, loaded,
// unloaded and on-hand quantities, today's net purchase price, the value on hand and the average
// purchase price of the site's delivery notes), filtered by supplier, category and the end of a
// year; the initial quantity typed in place, prices brought up to the latest delivery notes, the
// list printed and exported as a spreadsheet, and the site's documents of the current article.
#pragma once

#include "platform/ui/Dialog.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <memory>
#include <optional>

class QS_ComboBox;
class QS_ListCtrl;
class QS_Stampa;

class DlgMagazzino : public CDialog
{
public:
    enum : int {
        IDC_PIEDE = 1002,
        IDC_BANDA = 1004,
        IDC_LISTA = 1015,
        IDC_NUMERO = 1049,
        IDC_CATEGORIA = 1061,
        IDC_FORNITORE = 1062,
        IDC_ANNO = 1063,
        IDC_AGGIORNA_PREZZI = 1091,
        IDC_ESPORTA = 1092,
        IDC_COSTO_OGGI = 1103,
        IDC_VALORE_OGGI = 1104,
        IDC_COSTO_DOC = 1105,
        IDC_VALORE_MEDIO = 1106,
        IDC_SOLO_PRESENTI = 1181,
        IDC_DDT_ACQ = 1220,
        IDC_DDT_VEN = 1221,
        IDC_FATT_VEN = 1222,
        IDC_STAMPA = 57679,
        IDC_ANTEPRIMA = 57680,
    };
    // List columns.
    enum Colonna
    {
        ColId = 0,
        ColBarcode = 1,
        ColCod = 2,
        ColNome = 3,
        ColMisura = 4,
        ColIniziale = 5,
        ColCarico = 6,
        ColScarico = 7,
        ColGiacenza = 8,
        ColPrezzo = 9,
        ColValore = 10,
        ColPrezzoMedio = 11,
        NumColonne = 12
    };

    explicit DlgMagazzino(QWidget* pParent = nullptr);
    ~DlgMagazzino() override;

    // Presets of the opener.
    QString m_strIDCantiere;
    QString m_strCantiere;
    QString m_strIndirizzo;
    QString m_strTitolo;

    // The first item of the filter lists.
    static const QString NO_FILTRO;

    void CaricaMagazzino();
    void CalcolaTotali();
    // The average purchase price net of discount of each article the site received, by identity.
    // In the year-end view (strAnno), only the purchases up to that year's end count.
    QHash<QString, QString> PrezziMediCarico(const QString& strAnno) const;
    void CaricaFornitori();
    void CaricaCategorie();
    void CaricaAnni();

    // The list printed, or its preview; 0, -1 when nothing was printed.
    int StampaMagazzino(BOOL bAnteprima);
    // The print engine the list goes through (tests give it a recording device).
    QS_Stampa& Stampa();
    // The listed rows as a spreadsheet in "Doc", named by `ora`, opened by the desktop; the
    // file's path, "" when it could not be written.
    QString EsportaXls(const QDateTime& ora = QDateTime::currentDateTime());

    QS_ListCtrl* Lista() const { return m_pLista; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

private:
    void OnCbnSelchangeFornitore();
    void OnCbnSelchangeCategoria();
    void OnCbnSelchangeAnno();
    void OnBnClickedSoloPresenti();
    void OnBnClickedAggiornaPrezzi();
    void OnBnClickedDdtAcq();
    void OnBnClickedDdtVen();
    void OnBnClickedFattVen();
    LRESULT OnListEditEnd(WPARAM wParam, LPARAM lParam);
    LRESULT OnPrintPage(WPARAM wParam, LPARAM lParam);
    // The text of a filter combo as its member holds it (the chosen item).
    static void DDX_Filtro(CDataExchange* pDX, QS_ComboBox* pCombo, QString& strFiltro);
    void RiempiFiltro(QS_ComboBox* pCombo, const QStringList& voci);
    // The initial quantity of a row written with its on-hand quantity; false after a message.
    bool ScriviIniziale(int nItem, double dIniziale);
    // The cells a new initial quantity changes.
    void MostraIniziale(int nItem, double dIniziale);
    QString ArticoloCorrente() const;
    bool VistaFineAnno() const;
    // The list's value today, its cost today and its value at the average purchase prices.
    struct SommeMagazzino
    {
        double dValore = 0, dCosto = 0, dMedio = 0;
    };
    // The totals written into the window, with the notes' cost and the number of rows.
    void ScriviTotali(const SommeMagazzino& somme);

    QString m_strFornitore;
    QString m_strCategoria;
    QString m_strAnno;
    int m_bSoloPresenti = 0;
    QString m_strNumero, m_strCostoOggi, m_strValoreOggi, m_strCostoDoc, m_strValoreMedio;
    int m_nRighe = 0;
    // The initial quantity of each listed article as stored: a rejected edit gets it back.
    QHash<QString, double> m_iniziali;
    // The net purchase price of each listed article with all its decimals, by identity.
    QHash<QString, double> m_prezzi;
    // The average purchase prices as last read: the site's purchase lines change only through the
    // archives this window opens, so a fill reads them again only after one was opened.
    std::optional<QHash<QString, QString>> m_prezziMedi;
    QString m_strAnnoPrezziMedi; // the year-end view they were read for (empty: all purchases)
    // In the year-end view, the amount of the site's purchase lines up to the year's end as the
    // fill read it; no value otherwise.
    std::optional<double> m_importoAcquistiAnno;
    double PrezzoRiga(int nItem) const;

    QS_ListCtrl* m_pLista = nullptr;
    QS_ComboBox* m_cbFornitore = nullptr;
    QS_ComboBox* m_cbCategoria = nullptr;
    QS_ComboBox* m_cbAnno = nullptr;
    std::unique_ptr<QS_Stampa> m_pStampa;
    bool m_bInStampa = false;
};
