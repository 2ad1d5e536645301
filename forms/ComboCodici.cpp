/*
 * Fills a filter combo from a query by reading all the rows, sorting them in memory and handing
 * the finished lists to the box. Names and identities travel in two parallel lists, so OrdineNomi
 * returns positions rather than sorted names, and the same positions reorder both.
 */
#include "ComboCodici.h"

#include "ArchivioBase.h"
#include "QS_Func/QS_ComboBox.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"

#include <QByteArray>
#include <QStringList>

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

std::vector<int> OrdineNomi(const QStringList& nomi)
{
    const size_t n = size_t(nomi.size());
    std::vector<QByteArray> chiavi(n);
    // One character from 0x80 up marks the whole name as not ASCII; its key stays empty and is not
    // used.
    std::vector<bool> ascii(n, true);
    for (size_t i = 0; i < n; ++i) {
        const QString& s = nomi.at(qsizetype(i));
        QByteArray k(s.size(), Qt::Uninitialized);
        for (qsizetype j = 0; j < s.size(); ++j) {
            const char16_t c = s.at(j).unicode();
            if (c >= 0x80) {
                ascii[i] = false;
                break;
            }
            k[j] = char(c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c);
        }
        if (ascii[i]) chiavi[i] = std::move(k);
    }
    std::vector<int> ordine(n);
    std::iota(ordine.begin(), ordine.end(), 0);
    // Keys are compared only when both names have one; any other pair goes through the Unicode
    // comparison. For "bruno", "Anna", "ANNA" the result is 1, 2, 0: the two equal names keep
    // their order.
    std::stable_sort(ordine.begin(), ordine.end(), [&](int a, int b) {
        if (ascii[size_t(a)] && ascii[size_t(b)]) return chiavi[size_t(a)] < chiavi[size_t(b)];
        return QString::compare(nomi.at(a), nomi.at(b), Qt::CaseInsensitive) < 0;
    });
    return ordine;
}

void RiempiComboCodiciInBlocco(QS_ComboBox* pCombo, const QString& strSql, const QString& strCampoNome,
                               const QString& strCampoId, int nLargNome, int nLargCodice)
{
    pCombo->clear();
    pCombo->SetColumnCount(2);
    pCombo->SetColumnWidth(0, nLargNome);
    pCombo->SetColumnWidth(1, nLargCodice);
    QStringList letti, idLetti;
    DbForEachRow(theApp.m_pDB, strSql, [&](CDaoRecordset& rs) {
        QString nome = DbField(rs, strCampoNome), id = DbField(rs, strCampoId);
        // Name and identity are added together or not at all, which keeps the indexes of the two
        // lists aligned.
        if (nome != QLatin1String("NULL") && id != QLatin1String("NULL") && !id.isEmpty()) {
            letti << std::move(nome);
            idLetti << std::move(id);
        }
    });
    // The no-filter entry is placed ahead of the sorted names, so it is certain to be item 0, the
    // one coloured below.
    QStringList nomi{ArchivioBase::NO_FILTRO}, ids{QStringLiteral("0")};
    nomi.reserve(letti.size() + 1);
    ids.reserve(letti.size() + 1);
    for (const int i : OrdineNomi(letti)) {
        nomi << letti.at(i);
        ids << idLetti.at(i);
    }
    pCombo->InsertItems(0, nomi, 1, ids, TRUE, ids);
    pCombo->SetItemTextColor(0, RGB(45, 147, 29));
    pCombo->setCurrentIndex(-1);
}
