#include "ComboCodici.h"

#include "ArchivioBase.h"
#include "QS_Func/QS_ComboBox.h"
#include "app/DbUtil.h"
#include "app/MainApp.h"

#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

void RiempiComboCodiciInBlocco(QS_ComboBox* pCombo, const QString& strSql, const QString& strCampoNome,
                               const QString& strCampoId, int nLargNome, int nLargCodice)
{
    pCombo->clear();
    pCombo->SetColumnCount(2);
    pCombo->SetColumnWidth(0, nLargNome);
    pCombo->SetColumnWidth(1, nLargCodice);
    std::vector<std::pair<QString, QString>> voci;
    DbForEachRow(theApp.m_pDB, strSql, [&](CDaoRecordset& rs) {
        const QString nome = DbField(rs, strCampoNome), id = DbField(rs, strCampoId);
        if (nome != QLatin1String("NULL") && id != QLatin1String("NULL") && !id.isEmpty()) voci.emplace_back(nome, id);
    });
    std::stable_sort(voci.begin(), voci.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    });
    QStringList nomi{ArchivioBase::NO_FILTRO}, ids{QStringLiteral("0")};
    nomi.reserve(qsizetype(voci.size()) + 1);
    ids.reserve(qsizetype(voci.size()) + 1);
    for (const auto& [nome, id] : voci) {
        nomi << nome;
        ids << id;
    }
    pCombo->InsertItems(0, nomi, 1, ids, TRUE, ids);
    pCombo->SetItemTextColor(0, RGB(45, 147, 29));
    pCombo->setCurrentIndex(-1);
}
