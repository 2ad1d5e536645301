// The limit of an archive window as the least a Qt program can do for it: one prepared statement,
// each row's texts formatted once (in the column's form) into a vector, a QAbstractTableModel over
// those vectors in a QTableView with the window's shown columns, the window's combos filled from
// their statements and the panel's look-up of the first row; from the start to the painted window.
#pragma once

#include "app/MainApp.h"
#include "app/NumberText.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace modello_minimo {

struct Archivio
{
    const char* sql;                     // the listed rows
    std::vector<const char*> liste;      // one statement of one column of names per combo
    // The column's form, as the window's list has it: -2 as read, -1 a number with the decimals it
    // needs (at least one), 0 a whole number, n > 0 exactly n decimals, 20 at least two decimals.
    std::vector<int> formati;
    std::vector<int> larghezze;          // the shown width of each column, 0 hidden
    const char* pannello;                // the panel's look-up of the first row
};

class Modello : public QAbstractTableModel
{
public:
    int rowCount(const QModelIndex& = QModelIndex()) const override { return int(righe.size()); }
    int columnCount(const QModelIndex& = QModelIndex()) const override { return colonne; }
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (role != Qt::DisplayRole) return {};
        return righe[size_t(i.row())][size_t(i.column())];
    }
    std::vector<std::vector<QString>> righe;
    int colonne = 0;
};

// A real in the column's form.
inline QString Reale(double x, int formato)
{
    if (formato == 20) return FormatSixDecimals(x, 2, true);
    if (formato > 0 && formato <= 6) return FormatSixDecimals(x, formato, false);
    if (formato == 0) return QString::number(qint64(x));
    if (formato == -1) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%g", x);
        return FormatNumber(QString::fromLatin1(buf), -1);
    }
    return FormatSixDecimals(x, 2, true);
}

// The seconds from the start to the painted window; the rows listed in `righe`, the texts of the
// first row in `prima` (to check that both sides show the same).
inline double Tempo(const Archivio& a, int& righe, std::vector<QString>* prima = nullptr)
{
    QElapsedTimer t;
    t.start();
    sqlite3* h = theApp.m_pDB->handle();
    QWidget w;
    auto* l = new QVBoxLayout(&w);
    for (const char* lista : a.liste) {
        auto* cb = new QComboBox;
        cb->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        cb->setMinimumContentsLength(30);
        QStringList nomi;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, lista, -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            nomi << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        cb->addItems(nomi);
        l->addWidget(cb);
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, a.sql, -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(h));
        std::exit(1);
    }
    const int colonne = sqlite3_column_count(st);
    std::vector<bool> booleano(static_cast<size_t>(colonne));
    for (int c = 0; c < colonne; ++c) {
        const char* tipo = sqlite3_column_decltype(st, c);
        booleano[size_t(c)] = tipo && std::strcmp(tipo, "BOOLEAN") == 0;
    }
    auto* modello = new Modello;
    modello->setParent(&w);
    modello->colonne = colonne;
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<QString> r(static_cast<size_t>(colonne));
        for (int c = 0; c < colonne; ++c) {
            const int formato = size_t(c) < a.formati.size() ? a.formati[size_t(c)] : -2;
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_NULL:
                break;
            case SQLITE_INTEGER:
                if (booleano[size_t(c)])
                    r[size_t(c)] = sqlite3_column_int(st, c) ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
                else if (formato == -2 || formato == 0)
                    r[size_t(c)] = QString::number(sqlite3_column_int64(st, c));
                else
                    r[size_t(c)] = Reale(double(sqlite3_column_int64(st, c)), formato);
                break;
            case SQLITE_FLOAT:
                r[size_t(c)] = Reale(sqlite3_column_double(st, c), formato);
                break;
            default:
                r[size_t(c)] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                                 sqlite3_column_bytes(st, c));
            }
        }
        modello->righe.push_back(std::move(r));
    }
    sqlite3_finalize(st);
    if (a.pannello) {
        sqlite3_prepare_v2(h, a.pannello, -1, &st, nullptr);
        auto* dispo = new QLineEdit;
        if (sqlite3_step(st) == SQLITE_ROW)
            dispo->setText(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
        sqlite3_finalize(st);
        l->addWidget(dispo);
    }
    auto* vista = new QTableView;
    vista->setModel(modello);
    vista->verticalHeader()->hide();
    vista->setWordWrap(false);
    vista->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int c = 0; c < colonne; ++c) {
        const int larghezza = size_t(c) < a.larghezze.size() ? a.larghezze[size_t(c)] : 0;
        if (larghezza <= 0)
            vista->setColumnHidden(c, true);
        else
            vista->setColumnWidth(c, larghezza);
    }
    l->addWidget(vista);
    righe = int(modello->righe.size());
    if (prima && righe > 0) *prima = modello->righe.front();
    w.resize(1280, 800);
    w.show();
    w.repaint();
    QApplication::processEvents();
    return double(t.nsecsElapsed()) / 1e9;
}

} // namespace modello_minimo
