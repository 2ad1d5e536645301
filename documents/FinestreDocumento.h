// The windows of the other archives that a document editor opens: a client, an article or a
// service chosen from its archive, an article's or a service's own editor, and a new site. They
// belong to the window folders, which stand above the editor, so each kind of document names
// them in its variant; an editor without them opens none of these windows.
#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

struct FinestreDocumento
{
    // A record chosen or made: its identity and name.
    struct Scelta
    {
        QString strID;
        QString strNome;
    };
    // The client archive as a picker under the caption strTitolo; nothing when it was cancelled.
    std::function<std::optional<Scelta>(const QString& strTitolo)> scegliCliente;
    // The article or service archive as a picker (an empty caption keeps the archive's own): the
    // identity chosen, empty when none.
    std::function<QString(const QString& strTitolo)> scegliArticolo;
    std::function<QString(const QString& strTitolo)> scegliServizio;
    // The article's or service's own editor on the record strID, over pParent.
    std::function<void(QWidget* pParent, const QString& strTitolo, const QString& strID)> modificaArticolo;
    std::function<void(QWidget* pParent, const QString& strTitolo, const QString& strID)> modificaServizio;
    // The site editor for a new site, the client given (empty: none); the site made, nothing when
    // it was cancelled.
    std::function<std::optional<Scelta>(const QString& strTitolo, const QString& strCliente,
                                        const QString& strIDCliente)>
        nuovoCantiere;
};
