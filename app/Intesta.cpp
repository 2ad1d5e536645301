// The company header: the INTESTA row with ID 1, copied into theApp and written back.
#include "app/DbUtil.h"
#include "app/MainApp.h"
#include "app/Utility.h"

namespace {

// Contacts, tax and bank parts count only when they hold more than a stub.
bool hasContent(const QString& str)
{
    // Four characters are the least that count: "n/a" or "-" is left out of the composed lines,
    // while the member itself keeps its text.
    return str.length() > 3;
}

} // namespace

// Works in two stages: the row fills the members, then the bank, address, contact and tax lines
// are composed from the members. With no row the second stage still runs, on whatever the members
// already hold.
int CMainApp::DBGetIntesta()
{
    const QString sql =
        QStringLiteral("SELECT * ") + QStringLiteral("FROM INTESTA ") + QStringLiteral("WHERE ID=1");
    const int rows = DbReadFirst(m_pDB, sql, [this](CDaoRecordset& rs) {
        // Each member takes its value as soon as it is read: after an error the ones read stay.
        m_strNome = DbField(rs, QStringLiteral("NOME"));
        m_strTelUff = DbField(rs, QStringLiteral("TELUFF"));
        m_strFax = DbField(rs, QStringLiteral("FAX"));
        m_strMobile = DbField(rs, QStringLiteral("MOBILE"));
        m_strEmail = DbField(rs, QStringLiteral("EMAIL"));
        m_strSkype = DbField(rs, QStringLiteral("SKYPE"));
        m_strWeb = DbField(rs, QStringLiteral("WEB"));
        m_strPIva = DbField(rs, QStringLiteral("PIVA"));
        m_strCFiscale = DbField(rs, QStringLiteral("CFISCALE"));
        m_strAddress = DbField(rs, QStringLiteral("ADDRESS"));
        m_strNumero = DbField(rs, QStringLiteral("NUMERO"));
        m_strCap = DbField(rs, QStringLiteral("CAP"));
        m_strCitta = DbField(rs, QStringLiteral("CITTA"));
        m_strProv = DbField(rs, QStringLiteral("PROV"));
        m_strAlboCam = DbField(rs, QStringLiteral("ALBOCAM"));
        m_strAlboPro = DbField(rs, QStringLiteral("ALBOPRO"));
        m_strSPub = DbField(rs, QStringLiteral("SPUB"));
        m_strBanca = DbField(rs, QStringLiteral("BANCA"));
        m_strAbi = DbField(rs, QStringLiteral("ABI"));
        m_strCab = DbField(rs, QStringLiteral("CAB"));
        m_strConto = DbField(rs, QStringLiteral("CONTO"));
        m_strCin = DbField(rs, QStringLiteral("CIN"));
        m_strIban = DbField(rs, QStringLiteral("IBAN"));
        m_strSwift = DbField(rs, QStringLiteral("SWIFT"));
        m_strEmailInt = DbField(rs, QStringLiteral("EMAILINT"));
        m_strEmailPie = DbField(rs, QStringLiteral("EMAILPIE"));
        m_strSuplem = DbField(rs, QStringLiteral("SUPLEM"));
        m_strEmailOggetto = DbField(rs, QStringLiteral("EMAILOGGETTO"));
        m_strEmailAlega = DbField(rs, QStringLiteral("EMAILALEGA"));
    });
    // A failed read leaves before the composing, so the four lines keep their earlier text.
    if (rows < 0) return -1;

    // The IBAN alone decides: a bank name without one gives an empty line.
    m_strLineaBanca.clear();
    if (!m_strIban.isEmpty())
        m_strLineaBanca = m_strBanca + QStringLiteral(" IBAN: ") + m_strIban + QStringLiteral(" ");

    // "Via Roma, 1 - 10100 Torino (TO)", built from the parts present: a missing one leaves
    // neither its separator nor its brackets behind.
    const QString strVia = UnisciIndirizzo({m_strAddress, m_strNumero}, QStringLiteral(", "));
    // Joined in two stages because each level has its own separator. With street and number both
    // empty, strVia is empty and the line is just "10100 Torino (TO)".
    const QString strLuogo = UnisciIndirizzo({m_strCap, m_strCitta, Provincia(m_strProv)}, QStringLiteral(" "));
    m_strLineaIndirizzo = UnisciIndirizzo({strVia, strLuogo}, QStringLiteral(" - "));

    // Emptied first because the parts are appended: this function runs again after every save, and
    // the contacts would otherwise appear twice.
    m_strLineaContatti.clear();
    // The order of this table is the order on the line. It holds pointers to the members, so it
    // must stay below the read that fills them.
    const std::pair<const char*, const QString*> contacts[] = {
        {"Tel: ", &m_strTelUff},  {"Fax: ", &m_strFax}, {"Cel: ", &m_strMobile},
        {"Skype: ", &m_strSkype}, {"Web: ", &m_strWeb}, {"Mail: ", &m_strEmail},
    };
    for (const auto& [label, value] : contacts)
        if (hasContent(*value))
            m_strLineaContatti += QString::fromLatin1(label) + *value + QStringLiteral("  ");

    m_strLineaFiscale.clear();
    if (hasContent(m_strPIva)) {
        // Firms whose two codes are the same text get one joint entry: "P.I./CF 01234567890". The
        // comparison is exact, so a stray space in one of them gives two entries.
        if (m_strPIva == m_strCFiscale)
            m_strLineaFiscale += QStringLiteral("P.I./CF ") + m_strPIva + QStringLiteral("  ");
        else
            m_strLineaFiscale += QStringLiteral("P.I. ") + m_strPIva + QStringLiteral("  ");
    }
    // The inequality keeps a joint code from being written a second time. A tax code still appears
    // alone when the VAT number is empty or a stub.
    if (hasContent(m_strCFiscale) && m_strCFiscale != m_strPIva)
        m_strLineaFiscale += QStringLiteral("CF: ") + m_strCFiscale + QStringLiteral("  ");
    if (hasContent(m_strAlboCam))
        m_strLineaFiscale += QStringLiteral("N.REA ") + m_strAlboCam + QStringLiteral("  ");
    if (hasContent(m_strAlboPro))
        m_strLineaFiscale += QStringLiteral("Albo ") + m_strAlboPro + QStringLiteral("  ");
    return 0;
}

// Stores all the listed members in one UPDATE, then reads the row back. A column added to
// DBGetIntesta needs its pair here too: otherwise its edit is not written, and the read back puts
// the old value over it.
int CMainApp::DBUpdateIntesta()
{
    // The firm's VAT number and tax code are the office's to type, like every other column.
    const std::pair<const char*, const QString*> columns[] = {
        {"NOME", &m_strNome},
        {"PIVA", &m_strPIva},
        {"CFISCALE", &m_strCFiscale},
        {"TELUFF", &m_strTelUff},
        {"FAX", &m_strFax},
        {"MOBILE", &m_strMobile},
        {"EMAIL", &m_strEmail},
        {"SKYPE", &m_strSkype},
        {"WEB", &m_strWeb},
        {"ADDRESS", &m_strAddress},
        {"NUMERO", &m_strNumero},
        {"CAP", &m_strCap},
        {"CITTA", &m_strCitta},
        {"PROV", &m_strProv},
        {"ALBOCAM", &m_strAlboCam},
        {"ALBOPRO", &m_strAlboPro},
        {"SPUB", &m_strSPub},
        {"BANCA", &m_strBanca},
        {"ABI", &m_strAbi},
        {"CAB", &m_strCab},
        {"CONTO", &m_strConto},
        {"CIN", &m_strCin},
        {"IBAN", &m_strIban},
        {"SWIFT", &m_strSwift},
        {"EMAILINT", &m_strEmailInt},
        {"EMAILPIE", &m_strEmailPie},
        {"SUPLEM", &m_strSuplem},
        {"EMAILOGGETTO", &m_strEmailOggetto},
        {"EMAILALEGA", &m_strEmailAlega},
    };
    QString sql = QStringLiteral("UPDATE INTESTA SET ");
    bool first = true;
    for (const auto& [column, value] : columns) {
        // The comma goes before each pair but the first, giving "NOME = ..., PIVA = ..." with none
        // left before WHERE.
        if (!first) sql += QStringLiteral(", ");
        first = false;
        // No quotes are added here, so PrepareStrToDb has to return a complete SQL value. Column
        // names come from the fixed table above and are joined as they are.
        sql += QString::fromLatin1(column) + QStringLiteral(" = ") + PrepareStrToDb(*value, 0);
    }
    // The same row DBGetIntesta reads; without the condition every row of INTESTA would be
    // overwritten.
    sql += QStringLiteral(" WHERE ID=1");

    // The header row deleted by another program is a failure: the edit would be lost unsaid.
    if (DbExecuteOnRecord(theApp.m_pDB, sql) != 0) return -1;
    // The UPDATE changes only the table, so this call is what brings the four composed lines in
    // step with the edited members.
    DBGetIntesta();
    return 0;
}
