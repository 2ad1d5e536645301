// The yearly number of an invoice or credit note: two documents of one year never share it.
#include "EditorDocumento.h"

#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/RegoleFatturazione.h"
#include "platform/shell/Citazione.h"
#include "platform/shell/Desktop.h"

bool EditorDocumento::NumeroLibero()
{
    const int anno = AnnoNumero();
    if (anno <= 0 || m_v.strTabella.isEmpty() || m_strCodice.trimmed().isEmpty()) return true;
    QString sql = QStringLiteral("SELECT ID, COD, DATA FROM ") + m_v.strTabella +
                  QStringLiteral(" WHERE YEAR([DATA])=") + QString::number(anno);
    try {
        if (!m_strIDCarica.trimmed().isEmpty()) sql += QStringLiteral(" AND ID<>") + SqlId(m_strIDCarica);
    } catch (const CDaoException&) {
        // An identity that is no number is no stored document: every one of the year counts.
    }
    QString strData;
    bool bUsato = false;
    const int n = DbForEachRow(theApp.m_pDB, sql + QStringLiteral(" ORDER BY ID"), [&](CDaoRecordset& rs) {
        if (bUsato || !StessoNumeroDocumento(DbField(rs, QStringLiteral("COD")), m_strCodice)) return;
        bUsato = true;
        strData = DbField(rs, QStringLiteral("DATA"));
    });
    // A failed read was shown by its box: nothing is stored on a guess.
    if (n < 0) return false;
    if (!bUsato) return true;
    AfxMessageBox(QStringLiteral("ATTENZIONE! \nIl numero %1 è già usato nel %2 (documento del %3).\n"
                                 "Scegliere un altro numero: nulla è stato salvato.")
                      .arg(TestoCitato(m_strCodice.trimmed()))
                      .arg(anno)
                      .arg(strData),
                  MB_ICONWARNING);
    if (QWidget* w = GetDlgItem(IDC_DOC_NUMERO)) w->setFocus();
    return false;
}

void EditorDocumento::NumeroDellAnnoNuovo()
{
    // Only a document not stored yet, whose number is still the one proposed.
    if (!m_strID.isEmpty() || !m_strIDCarica.isEmpty() || m_nAnnoProposto <= 0) return;
    UpdateData(TRUE);
    const int anno = AnnoNumero();
    if (anno <= 0 || anno == m_nAnnoProposto || m_strCodice.trimmed() != m_strCodiceProposto.trimmed()) return;
    if (!ProponiNumero(anno)) return;
    ScriviControlli();
}
