// The windows a window folder opens in a folder above it in the chain of window folders: the
// client archive's buttons (the client's sites, estimates, invoices, credit notes, payments,
// certificates), the supplier archive's (its purchases), the stock's and the site archive's
// (the delivery notes and invoices of a site) and the site statement's (its estimate, invoices
// and payments). The opening folder cannot include the window it opens, so it calls the table;
// each folder above registers its own windows (RegistraAperture... in its folder), the start-up
// registers them all, and a test registers those its windows open.
#pragma once

#include "platform/dao/Dao.h"

#include <QString>

#include <functional>
#include <optional>
#include <tuple>
#include <utility>

class QWidget;

// An opener nobody registered: a fault of the start-up or of a test's set-up. A debug build stops
// on it; otherwise nothing opens and the log names it.
void AperturaNonRegistrata(const char* nome);

// One entry of the table: a window and how it is called; empty until its folder registers it.
template <class Firma> class Apertura;

template <class R, class... P> class Apertura<R(P...)>
{
public:
    explicit Apertura(const char* nome) : m_nome(nome) {}

    const char* Nome() const { return m_nome; }
    void Registra(std::function<R(P...)> f) { m_f = std::move(f); }
    bool Registrata() const { return bool(m_f); }

    // Opens the window; an opener not registered opens nothing and answers as a cancelled one.
    R operator()(P... p) const
    {
        if (!m_f) {
            AperturaNonRegistrata(m_nome);
            return R();
        }
        return m_f(std::forward<P>(p)...);
    }

private:
    const char* m_nome;
    std::function<R(P...)> m_f;
};

// A document of a site's statement: the stored one strID, or (strID empty) a new one for the
// statement's client and site.
struct DocumentoDelSAL
{
    QString strTitolo;
    QString strID;
    QString strIDCliente, strCliente;
    QString strIDCantiere, strCantiere;
    QString strSconto; // a new invoice: the discount the statement proposes
};

// A payment of a site's statement: a new one for the site (strIDCantiere and strDescrizione), a
// copy of strIDCarica, or the stored one strID.
struct PagamentoDelSAL
{
    QString strTitolo;
    QString strID, strIDCarica;
    QString strIDCantiere;
    QString strDescrizione;
};

// A payment as its editor confirmed it.
struct PagamentoScritto
{
    QString strID, strDescrizione, strFattura, strImporto, strRiferimento;
    COleDateTime dtData;
};

struct Aperture
{
    // An archive over pParent for the client (identity and name).
    using PerCliente =
        Apertura<void(QWidget* pParent, const QString& strIDCliente, const QString& strCliente)>;
    PerCliente cantieriDelCliente{"cantieriDelCliente"};
    PerCliente preventiviDelCliente{"preventiviDelCliente"};
    PerCliente fattureDelCliente{"fattureDelCliente"};
    PerCliente noteAccreditoDelCliente{"noteAccreditoDelCliente"};
    PerCliente pagamentiDelCliente{"pagamentiDelCliente"};
    PerCliente certificatiDelCliente{"certificatiDelCliente"};

    // A purchase archive over pParent for the supplier (identity and name).
    using PerFornitore =
        Apertura<void(QWidget* pParent, const QString& strIDFornitore, const QString& strFornitore)>;
    PerFornitore fattureAcquistoDelFornitore{"fattureAcquistoDelFornitore"};
    PerFornitore fattureAcqSerDelFornitore{"fattureAcqSerDelFornitore"};
    PerFornitore ddtAcquistoDelFornitore{"ddtAcquistoDelFornitore"};

    // A document archive over pParent for the site (identity and name), narrowed to the article
    // named strArticolo (empty: every article).
    using PerCantiere = Apertura<void(QWidget* pParent, const QString& strIDCantiere,
                                      const QString& strCantiere, const QString& strArticolo)>;
    PerCantiere ddtAcquistoDelCantiere{"ddtAcquistoDelCantiere"};
    PerCantiere ddtVenditaDelCantiere{"ddtVenditaDelCantiere"};
    PerCantiere fattureVenditaDelCantiere{"fattureVenditaDelCantiere"};

    // The site statement's estimate and invoices: true when the editor was confirmed.
    Apertura<bool(QWidget* pParent, const DocumentoDelSAL& d)> preventivoDelSAL{"preventivoDelSAL"};
    Apertura<bool(QWidget* pParent, const DocumentoDelSAL& d)> fatturaDelSAL{"fatturaDelSAL"};
    // The site statement's payments: the payment confirmed, nothing when cancelled.
    Apertura<std::optional<PagamentoScritto>(QWidget* pParent, const PagamentoDelSAL& p)> pagamentoDelSAL{
        "pagamentoDelSAL"};

    // Every entry above, for a walk over the table: f(entry's name, registered).
    template <class F> void PerOgniVoce(F&& f) const
    {
        std::apply([&](const auto&... voce) { (f(voce.Nome(), voce.Registrata()), ...); }, Voci());
    }

private:
    auto Voci() const
    {
        return std::tie(cantieriDelCliente, preventiviDelCliente, fattureDelCliente, noteAccreditoDelCliente,
                        pagamentiDelCliente, certificatiDelCliente, fattureAcquistoDelFornitore,
                        fattureAcqSerDelFornitore, ddtAcquistoDelFornitore, ddtAcquistoDelCantiere,
                        ddtVenditaDelCantiere, fattureVenditaDelCantiere, preventivoDelSAL, fatturaDelSAL,
                        pagamentoDelSAL);
    }
};

// The program's table.
Aperture& TabellaAperture();
