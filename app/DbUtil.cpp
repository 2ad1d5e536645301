/*
 * Opens, creates and closes the connection held in a caller's pointer, converts values between
 * screen text, variants and SQL, and runs reads and writes that turn a CDaoException into a
 * warning box and a result code. Text enters a statement through PrepareStrToDb and SqlId, and
 * values come back through VariantToStr, VariantToDate or NumeroLetto. DbLeggiInsieme runs several
 * reads side by side on separate read-only connections, and falls back to the program's own
 * connection when those cannot be had or may be looking at another file.
 */
#include "DbUtil.h"
#include "platform/dao/FileDatabase.h"

#include <sqlite3.h>

#include "app/MainApp.h"
#include "app/NumberText.h"
#include "platform/dao/ExecuteOnRecord.h"
#include "platform/shell/Citazione.h"
#include "platform/shell/Desktop.h"
#include "platform/shell/Settings.h"

#include <QDate>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <thread>

namespace {

// Section of the store that holds SystemDB, DefaultUser and Password. Under another name the saved
// values would no longer be found and the defaults would return.
const QString kDbSection = QStringLiteral("Database");
// Password of the default user in the shipped workgroup file; a changed one lives in the store.
const QString kShippedPassword = QStringLiteral("murature");

// The warnings of a value that reaches a statement unread: the value named, as the boxes name it.
QString MessaggioNumero(const QString& str)
{
    return QStringLiteral("ATTENZIONE! \n\"%1\" non è un numero: scriverlo come 1.234,56.")
        .arg(TestoCitato(str.trimmed()));
}

QString MessaggioData(const QString& str)
{
    return QStringLiteral("ATTENZIONE! \nLa data \"%1\" non si legge: scriverla come 05/03/2025 o 05/03/25.")
        .arg(TestoCitato(str.trimmed()));
}

// Doubling the apostrophe keeps it inside the literal: dell'arco becomes 'dell''arco'. Undoubled,
// it would end the text early.
QString quoted(QString str)
{
    str.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + str + QLatin1Char('\'');
}

// A complete number (sign, digits, one decimal point, optional exponent) in canonical form:
// no '+', no leading zeros, "5." as 5 and ".5" as 0.5. False for anything else.
bool canonicalNumber(const QString& str, QString& out)
{
    // The end is \z and not $, since $ would also accept a newline after the number. Each part is
    // optional, so the pattern alone lets through an empty text or a lone sign.
    static const QRegularExpression re(
        QStringLiteral("^([+-]?)([0-9]*)(?:\\.([0-9]*))?(?:[eE]([+-]?)([0-9]+))?\\z"));
    const QRegularExpressionMatch m = re.match(str);
    if (!m.hasMatch()) return false;
    QString intPart = m.captured(2);
    const QString fracPart = m.captured(3);
    // Refuses what the pattern accepts without any digit before the exponent: "", "-", "." or
    // "e5".
    if (intPart.isEmpty() && fracPart.isEmpty()) return false;
    // Stops at one digit, so "007" gives 7 and "000" gives 0.
    while (intPart.size() > 1 && intPart.startsWith(QLatin1Char('0')))
        intPart.remove(0, 1);
    if (intPart.isEmpty()) intPart = QStringLiteral("0");
    out.clear();
    if (m.captured(1) == QLatin1String("-")) out += QLatin1Char('-');
    out += intPart;
    if (!fracPart.isEmpty()) out += QLatin1Char('.') + fracPart;
    // The exponent loses a plus sign and leading zeros as well: "+07.50E+03" comes out as 7.50e3.
    // Zeros at the end of the fraction stay.
    if (m.capturedLength(5) > 0) {
        QString exp = m.captured(5);
        while (exp.size() > 1 && exp.startsWith(QLatin1Char('0')))
            exp.remove(0, 1);
        out += QLatin1Char('e');
        if (m.captured(4) == QLatin1String("-")) out += QLatin1Char('-');
        out += exp;
    }
    return true;
}

// An empty result means the type is not known; VariantToStr relies on that to keep its "---".
QString typeName(unsigned short vt)
{
    switch (vt) {
    case VT_EMPTY:
        return QStringLiteral("VT_EMPTY");
    case VT_NULL:
        return QStringLiteral("VT_NULL");
    case VT_I2:
        return QStringLiteral("VT_I2");
    case VT_I4:
        return QStringLiteral("VT_I4");
    case VT_R4:
        return QStringLiteral("VT_R4");
    case VT_R8:
        return QStringLiteral("VT_R8");
    case VT_CY:
        return QStringLiteral("VT_CY");
    case VT_DATE:
        return QStringLiteral("VT_DATE");
    case VT_BSTR:
        return QStringLiteral("VT_BSTR");
    case VT_DISPATCH:
        return QStringLiteral("VT_DISPATCH");
    case VT_ERROR:
        return QStringLiteral("VT_ERROR");
    case VT_BOOL:
        return QStringLiteral("VT_BOOL");
    case VT_VARIANT:
        return QStringLiteral("VT_VARIANT");
    case VT_UNKNOWN:
        return QStringLiteral("VT_UNKNOWN");
    case VT_I1:
        return QStringLiteral("VT_I1");
    case VT_UI1:
        return QStringLiteral("VT_UI1");
    case VT_UI2:
        return QStringLiteral("VT_UI2");
    case VT_UI4:
        return QStringLiteral("VT_UI4");
    case VT_I8:
        return QStringLiteral("VT_I8");
    case VT_UI8:
        return QStringLiteral("VT_UI8");
    case VT_INT:
        return QStringLiteral("VT_INT");
    case VT_UINT:
        return QStringLiteral("VT_UINT");
    case VT_VOID:
        return QStringLiteral("VT_VOID");
    case VT_HRESULT:
        return QStringLiteral("VT_HRESULT");
    case VT_PTR:
        return QStringLiteral("VT_PTR");
    case VT_SAFEARRAY:
        return QStringLiteral("VT_SAFEARRAY");
    case VT_CARRAY:
        return QStringLiteral("VT_CARRAY");
    case VT_USERDEFINED:
        return QStringLiteral("VT_USERDEFINED");
    case VT_LPSTR:
        return QStringLiteral("VT_LPSTR");
    case VT_LPWSTR:
        return QStringLiteral("VT_LPWSTR");
    case VT_FILETIME:
        return QStringLiteral("VT_FILETIME");
    case VT_BLOB:
        return QStringLiteral("VT_BLOB");
    case VT_STREAM:
        return QStringLiteral("VT_STREAM");
    case VT_STORAGE:
        return QStringLiteral("VT_STORAGE");
    case VT_STREAMED_OBJECT:
        return QStringLiteral("VT_STREAMED_OBJECT");
    case VT_STORED_OBJECT:
        return QStringLiteral("VT_STORED_OBJECT");
    case VT_BLOB_OBJECT:
        return QStringLiteral("VT_BLOB_OBJECT");
    case VT_CF:
        return QStringLiteral("VT_CF");
    case VT_CLSID:
        return QStringLiteral("VT_CLSID");
    default:
        return QString();
    }
}

// Days since 30/12/1899, the serial form of a date value.
COleDateTime dateFromSerial(double serial)
{
    const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    // A day has 86400000 ms. The cast cuts toward zero, so half a millisecond is added away from
    // zero to round instead. 45356.5 gives 5 March 2024 at 12:00.
    const qint64 ms = qint64(serial * 86400000.0 + (serial >= 0 ? 0.5 : -0.5));
    COleDateTime dt(zero.addMSecs(ms));
    return dt;
}

} // namespace

// ---- Connection and engine settings ------------------------------------------------------------

int OpenDb(CDaoDatabase** ppDB, QString strDBFile, BOOL bReportMissing)
{
    // strDBFile is a name inside the program's config folder, not a full path. The result is 1
    // when open, 0 when the file was not found and -1 for other reported failures.
    const QString strPath = GetProgramFolder() + QStringLiteral("config/") + strDBFile;
    // Must come before the new assignment, which would otherwise lose the only pointer to the old
    // connection.
    CloseDb(ppDB); // a connection still held, open or not, is let go first
    *ppDB = new CDaoDatabase;
    // Used on every failure path, so that after a failed open the caller's pointer is null and not
    // a connection that never opened.
    auto drop = [ppDB] {
        delete *ppDB;
        *ppDB = nullptr;
    };
    try {
        (*ppDB)->Open(strPath, false, false, QString());
        // The program's connection tells a file rewritten under it from its own.
        (*ppDB)->KeepFileMark();
        // A connection again: reads and writes no longer speak of why there was none.
        ImpostaMotivoSenzaConnessione(0, QString());
        return 1;
    } catch (const CDaoException& e) {
        AfxMessageBox(QStringLiteral("Fallita l'apertura del database."), MB_OK);
        e.ReportError();
        int result = -1;
        // A missing file has its own result so that the caller can react to it. bReportMissing
        // governs only the box with the description; the two messages before it are shown anyway.
        if (e.m_lErrorCode == DAOERR_FILE_NOT_FOUND) {
            if (bReportMissing)
                AfxMessageBox(QStringLiteral("Impossibile aprire il database--Exception: ") +
                                  e.m_strDescription,
                              MB_OK);
            result = 0;
        } else {
            AfxMessageBox(QStringLiteral("Impossibile aprire il database--Exception: ") + e.m_strDescription,
                          MB_OK);
        }
        drop();
        // This handler has to stand before the one for std::exception, the base class of
        // bad_alloc, or it would never be reached.
        return result;
    } catch (const std::bad_alloc&) {
        AfxMessageBox(QStringLiteral("Fallita l'apertura del database--Memory exception thrown."), MB_OK);
        AfxMessageBox(QStringLiteral("Memoria insufficiente."), MB_OK);
        drop();
        return -1;
    } catch (const std::exception& e) {
        AfxMessageBox(QStringLiteral("Fallita l'apertura del database--Exception generic."), MB_OK);
        AfxMessageBox(QString::fromLocal8Bit(e.what()), MB_OK);
        drop();
        return -1;
    } catch (...) {
        AfxMessageBox(QStringLiteral("ATTENZIONE  exception sconosciuto!"), MB_OK);
        // An exception of unknown type goes on to the caller, so the pointer is cleared before the
        // rethrow.
        drop();
        throw;
    }
}

// Nulling the pointer after the delete makes a second call do nothing. ppDB itself must be valid;
// only what it points to may be null.
void CloseDb(CDaoDatabase** ppDB)
{
    if (!*ppDB) return;
    if ((*ppDB)->IsOpen()) (*ppDB)->Close();
    delete *ppDB;
    *ppDB = nullptr;
}

// Unlike OpenDb, takes strPath as given, without adding the config folder. Gives 1 with the new
// database left in *ppDB, or 0 with *ppDB null; it does not tell kinds of failure apart.
int CreateDb(CDaoDatabase** ppDB, QString strPath, int /*nOptions*/)
{
    CloseDb(ppDB); // a connection still held, open or not, is let go first
    *ppDB = new CDaoDatabase;
    auto drop = [ppDB] {
        delete *ppDB;
        *ppDB = nullptr;
    };
    try {
        (*ppDB)->Create(strPath);
        return 1;
    } catch (const CDaoException& e) {
        AfxMessageBox(QStringLiteral("Fallita la creazione del database."), MB_OK);
        e.ReportError();
        AfxMessageBox(QStringLiteral("Couldn't create database--Exception: ") + e.m_strDescription, MB_OK);
    } catch (const std::bad_alloc&) {
        AfxMessageBox(QStringLiteral("Fallita la creazione del database--Memory exception thrown."), MB_OK);
        AfxMessageBox(QStringLiteral("Memoria insufficiente."), MB_OK);
    } catch (const std::exception& e) {
        AfxMessageBox(QStringLiteral("Fallita la creazione del database -- Exception generic."), MB_OK);
        AfxMessageBox(QString::fromLocal8Bit(e.what()), MB_OK);
    } catch (...) {
        AfxMessageBox(
            QStringLiteral("Fallita la creazione del database -- ATTENZIONE  exception sconosciuto!"), MB_OK);
        drop();
        throw;
    }
    // Common end of the handlers that do not rethrow.
    drop();
    return 0;
}

// Set on the workspace class and not on a connection, so no CDaoDatabase is needed at this point.
void SetDbSystemDB(const QString& strPath)
{
    CDaoWorkspace::SetSystemDB(strPath);
}

void SetDbDefaultUser(const QString& strUser, const QString& strPassword)
{
    CDaoWorkspace::SetDefaultUser(strUser);
    CDaoWorkspace::SetDefaultPassword(strPassword);
}

void SetDbEngineOptions()
{
    CDaoWorkspace::SetEngineOption(8, 512);
    CDaoWorkspace::SetEngineOption(61, 15);
}

// Does nothing, and says nothing, unless both the user and the old password match the ones now in
// force.
void ChangeDbPassword(const QString& strUser, const QString& strOldPassword, const QString& strNewPassword)
{
    if (strUser != DbDefaultUser() || strOldPassword != DbDefaultPassword()) return;
    // The store is written first, and the running workspace follows only if that succeeded. The
    // other order could leave the session with a password that the next start does not know.
    if (shell::Settings::writeProfileSecret(kDbSection, QStringLiteral("Password"), strNewPassword))
        CDaoWorkspace::SetDefaultPassword(strNewPassword);
}

QString DbSystemDBPath()
{
    return shell::Settings::getProfileString(kDbSection, QStringLiteral("SystemDB"),
                                             GetProgramFolder() + QStringLiteral("config/zelmor"));
}

QString DbDefaultUser()
{
    return shell::Settings::getProfileString(kDbSection, QStringLiteral("DefaultUser"),
                                             QStringLiteral("zelmor"));
}

// Until a password has been stored the shipped one is returned, so the comparison in
// ChangeDbPassword also works for the first change.
QString DbDefaultPassword()
{
    return shell::Settings::profileSecret(kDbSection, QStringLiteral("Password")).value_or(kShippedPassword);
}

// ---- Value conversion ----------------------------------------------------------------------------

namespace {

// A date as the lists show it ("05/03/24"), written directly: the general format is the same
// text at many times the cost, and archives write a date on every row.
QString DataBreve(const COleDateTime& dt)
{
    const int anno = dt.GetYear();
    // Null or invalid dates and negative years go to the general format, since the digit
    // arithmetic below holds only for real, non-negative parts.
    if (dt.GetStatus() != COleDateTime::valid || anno < 0) return dt.Format(QStringLiteral("%d/%m/%y"));
    const int giorno = dt.GetDay(), mese = dt.GetMonth(), aa = anno % 100;
    const char testo[8] = {char('0' + giorno / 10), char('0' + giorno % 10), '/', char('0' + mese / 10),
                           char('0' + mese % 10),   '/', char('0' + aa / 10),     char('0' + aa % 10)};
    // The array has no terminating zero, so the length 8 must be passed. Year 2005 gives 5 % 100 =
    // 5, written "05".
    return QString::fromLatin1(testo, 8);
}

} // namespace

// Text of a value as the lists show it; NULL and empty give an empty text. nPrecision matters only
// to the two real types.
QString VariantToStr(const COleVariant& var, int nPrecision)
{
    QString str = QStringLiteral("---");
    switch (var.vt) {
    case VT_EMPTY:
    case VT_NULL:
        str.clear();
        break;
    case VT_I2:
        str = QString::number(var.iVal);
        break;
    case VT_I4:
        str = QString::number(var.lVal);
        break;
    case VT_R4:
        // A negative precision asks for the general %g form in place of a fixed number of
        // decimals.
        str = nPrecision < 0 ? QString::asprintf("%g", double(var.fltVal))
                             : QString::asprintf("%.*f", nPrecision, double(var.fltVal));
        str = FormatNumber(str, nPrecision);
        break;
    case VT_R8: {
        // The archives read every amount at two decimals: in one pass, the same text.
        if (nPrecision == 2 && std::isfinite(var.dblVal)) return FormatSixDecimals(var.dblVal, 2, true);
        str = QString::asprintf("%f", var.dblVal);
        // nPrecision is a minimum here: with d = 3 and nPrecision = 1 the number is formatted at 3
        // decimals, with nPrecision = 4 at 4.
        const int d = CountSignificantDecimals(str);
        str = FormatNumber(str, qMax(nPrecision, d));
        break;
    }
    case VT_CY: {
        // A currency value is an integer in ten-thousandths: 12500 is 1.25. It is written with the
        // system's decimal sign, without thousands separators and with no padding zeros.
        QLocale locale = QLocale::system();
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        str = locale.toString(double(var.cyVal) / 10000.0, 'f', QLocale::FloatingPointShortest);
        break;
    }
    case VT_DATE:
        str = DataBreve(var.date);
        break;
    case VT_BSTR: {
        str = var.strVal;
        // Only trailing blanks go; leading ones belong to the text and stay.
        int end = str.size();
        while (end > 0 && str[end - 1].isSpace())
            --end;
        str.truncate(end);
        break;
    }
    case VT_BOOL:
        return var.boolVal != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case VT_UI1:
        // Bytes appear in hexadecimal with at least two digits, so 10 is 0x0A.
        str = QString::asprintf("0x%02hX", (unsigned short)var.bVal);
        break;
    default: {
        // The other known types show their names; an unknown one stays "---".
        const QString name = typeName(var.vt);
        if (!name.isEmpty()) str = name;
        break;
    }
    }
    // A type carrying these flags matches none of the cases above, so the text is built here from
    // the base type: an array of VT_I4 reads "Array of VT_I4".
    if (var.vt & VT_ARRAY) str = QStringLiteral("Array of ");
    if (var.vt & VT_BYREF) str += QStringLiteral("Pointer to ");
    if (var.vt & (VT_ARRAY | VT_BYREF)) str += typeName(var.vt & ~(VT_ARRAY | VT_BYREF));
    return str;
}

BOOL VariantToBool(const COleVariant& var)
{
    // The 16-bit boolean of the value, whatever its type says.
    switch (var.vt) {
    case VT_I2:
        return var.iVal != 0;
    case VT_I4:
        // Only the low 16 bits count: -1 is true, while 65536 has them all zero and is false.
        return qint16(var.lVal) != 0;
    case VT_UI1:
        return var.bVal != 0;
    default:
        return var.boolVal != 0;
    }
}

// Reports trouble through the status of the date and not by an exception: null for an empty or
// NULL value, invalid for text or types it cannot read. Numbers are taken as serial days.
COleDateTime VariantToDate(const COleVariant& var)
{
    COleDateTime dt;
    switch (var.vt) {
    case VT_DATE:
        return var.date;
    case VT_EMPTY:
    case VT_NULL:
        dt.SetStatus(COleDateTime::null);
        return dt;
    case VT_R8:
        return dateFromSerial(var.dblVal);
    case VT_R4:
        return dateFromSerial(var.fltVal);
    case VT_I4:
        return dateFromSerial(var.lVal);
    case VT_I2:
        return dateFromSerial(var.iVal);
    case VT_BSTR: {
        const QString text = var.strVal.trimmed();
        if (text.isEmpty()) {
            dt.SetStatus(COleDateTime::null);
            return dt;
        }
        // The first pattern that fits wins. Day comes before month in the slashed forms, and the
        // ISO form is tried last.
        for (const char* fmt : {"dd/MM/yyyy", "d/M/yyyy", "dd/MM/yy", "d/M/yy", "yyyy-MM-dd"}) {
            QDate d = QDate::fromString(text, QString::fromLatin1(fmt));
            if (d.isValid()) {
                // Qt reads a two-digit year as 19xx, so 25 arrives as 1925 and is moved to 2025,
                // while 70 stays 1970. The "/yy" test spares years typed in full: 05/03/1925 is
                // left alone.
                if (d.year() < 1970 && QByteArray(fmt).endsWith("/yy")) d = d.addYears(100);
                return COleDateTime(QDateTime(d, QTime(0, 0)));
            }
        }
        dt.SetStatus(COleDateTime::invalid);
        return dt;
    }
    default:
        dt.SetStatus(COleDateTime::invalid);
        return dt;
    }
}

// Gives year, month and day separated by blanks and without padding, 05/03/25 becoming "2025 3 5".
// Empty input gives the word NULL, and anything refused gives "0 0 0".
QString DateStrToDb(QString strDate)
{
    if (strDate.isEmpty()) return QStringLiteral("NULL");
    // Day, month and year as "%d/%d/%d" reads them; what follows must be apart from the date.
    static const QRegularExpression re(
        QStringLiteral("^\\s*([+-]?[0-9]+)/\\s*([+-]?[0-9]+)/\\s*([+-]?[0-9]+)(\\s.*)?$"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = re.match(strDate);
    // Only text of the wrong shape brings the box; a well-formed date outside the accepted range
    // is refused further down without one.
    if (!m.hasMatch()) {
        AfxMessageBox(MessaggioData(strDate), MB_OK);
        return QStringLiteral("0 0 0");
    }
    bool okD, okM, okY;
    const qint64 day = m.captured(1).toLongLong(&okD);
    const qint64 month = m.captured(2).toLongLong(&okM);
    qint64 year = m.captured(3).toLongLong(&okY);
    const qint64 limit = 10000000;
    // The bound keeps the later casts to int from overflowing, and the ok flags catch numbers too
    // long even for 64 bits.
    if (!okD || !okM || !okY || qAbs(day) > limit || qAbs(month) > limit || qAbs(year) > limit)
        return QStringLiteral("0 0 0");
    // Two-digit years split at 70, as in VariantToDate: 69 is 2069 and 70 is 1970.
    if (year >= 0 && year < 70)
        year += 2000;
    else if (year >= 70 && year < 100)
        year += 1900;
    // The calendar carries days and months over (31/02/08 is 2 March 2008).
    const QDate date = QDate(int(year), 1, 1).addMonths(int(month - 1)).addDays(day - 1);
    // Checked after the carry, so the resulting date counts: 01/13/24 becomes 1 January 2025 and
    // passes. Accepted dates run from 1 January 1970 to the end of 3000.
    if (!date.isValid() || date < QDate(1970, 1, 1) || date.year() > 3000) return QStringLiteral("0 0 0");
    return QString::asprintf("%d %d %d", date.year(), date.month(), date.day());
}

// nKind says how the value enters the statement: 0 as quoted text, 1 as a number, 2 as a date,
// anything else unchanged. With the last, the caller answers for text that is already valid SQL.
QString PrepareStrToDb(QString str, int nKind)
{
    switch (nKind) {
    case 0:
        return quoted(str);
    case 1: {
        // An empty number is stored as 0, not as NULL.
        if (str.isEmpty()) return QStringLiteral("0");
        QString number;
        // Both tests are needed: IsNumber judges the typed form, canonicalNumber the converted
        // one. Only a text rebuilt from sign, digits, point and exponent leaves here without
        // quotes.
        if (IsNumber(str) && canonicalNumber(NumberStrToDb(str), number)) return number;
        AfxMessageBox(MessaggioNumero(str), MB_OK);
        // Quoted, the text cannot change the statement, and the number column refuses it.
        return quoted(str);
    }
    case 2: {
        const QString date = DateStrToDb(str);
        // NULL has to stay bare; in quotes it would be a four-letter text.
        return date == QLatin1String("NULL") ? date : quoted(date);
    }
    default:
        return str;
    }
}

QString BoolToStr(BOOL b)
{
    return b ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

// ---- Read and write pattern --------------------------------------------------------------------

void ShowDbWarning(const CDaoException& e)
{
    // The box of a file rewritten under the program is said once, however many reads find it.
    if (e.m_lErrorCode == DAOERR_FILE_CHANGED) {
        e.ReportError();
        return;
    }
    AfxMessageBox(e.m_strDescription, MB_ICONWARNING);
}

// Gives the number that the list text of the value reads back as, so sums agree with what is
// shown. The cases in the switch are shortcuts that skip the text.
double NumeroLetto(const COleVariant& v)
{
    switch (v.vt) {
    case VT_EMPTY:
    case VT_NULL:
        return 0;
    case VT_I2:
        return v.iVal;
    case VT_I4:
        return v.lVal;
    case VT_R8:
        // Such a real is the value its six-decimal text reads back as.
        if (v.dblVal == 0) return 0;
        // 12.5 is unchanged by rounding to six decimals and is returned at once; 0.1234567 is not
        // and goes through the text below.
        if (std::abs(v.dblVal) < 1e9 && std::round(v.dblVal * 1e6) / 1e6 == v.dblVal) return v.dblVal;
        break;
    default:
        break;
    }
    const QString s = VariantToStr(v, 2);
    // Whatever does not read as a number, such as the "TRUE" of a boolean, counts as 0.
    return IsNumber(s) ? StrToDouble(s) : 0;
}

namespace {

// Whether reads may run on other connections to pDB's file: outside a transaction of pDB (whose
// writes only it sees) and with a file to open, the one pDB opened.
bool LetturaAltrove(CDaoDatabase* pDB)
{
    // The order of the tests matters: the handle is asked for only once pDB is known to be open.
    // sqlite3_get_autocommit is nonzero outside a transaction.
    return pDB && pDB->IsOpen() && sqlite3_get_autocommit(pDB->handle()) && !pDB->IsFileReplaced() &&
           QFileInfo(pDB->GetName()).isFile();
}

// A read-only connection to pDB's file, with a small cache: it reads once and closes, and the
// memory a thread's cache took stays with the process. Null when it does not open.
std::unique_ptr<CDaoDatabase> ConnessioneLettura(CDaoDatabase* pDB)
{
    try {
        auto db = std::make_unique<CDaoDatabase>();
        db->Open(pDB->GetName(), false, true);
        // A negative cache_size is in KiB, so this is 2 MiB. The result is ignored because the
        // reads work with any cache size.
        sqlite3_exec(db->handle(), "PRAGMA cache_size=-2048", nullptr, nullptr, nullptr);
        return db;
    } catch (const CDaoException&) {
        return nullptr;
    }
}

std::function<void(size_t)>& ApertaPerTest()
{
    // Holds an empty function until a test sets one, and DbLeggiInsieme checks for that before
    // calling it.
    static std::function<void(size_t)> s_fn;
    return s_fn;
}

// Runs `lettura` on db; a failure becomes `errore`.
void Esegui(const DbLettura& lettura, CDaoDatabase* db, std::optional<CDaoException>& errore)
{
    // An exception that leaves a thread's function ends the whole process, so it is stored here
    // and reported later by the calling thread.
    try {
        lettura(db);
    } catch (const CDaoException& e) {
        errore = e;
    } catch (const std::exception& e) {
        errore = CDaoException(DAOERR_GENERIC, QString::fromLocal8Bit(e.what()));
    }
}

} // namespace

bool DbLeggiInsieme(CDaoDatabase* pDB, const std::vector<DbLettura>& letture, bool bPrimaSuPDB)
{
    // The connections are opened here, on this thread, and each used by one thread only.
    std::vector<std::unique_ptr<CDaoDatabase>> proprie;
    // The other connections open whatever file lies at the path: it must still be pDB's, before
    // and after they read.
    const auto controllaFile = [pDB] {
        // CheckFileMark signals a replaced file by throwing; that becomes a warning and false. A
        // null or closed pDB passes, having no file to compare.
        try {
            if (pDB && pDB->IsOpen()) pDB->CheckFileMark();
            return true;
        } catch (const CDaoException& e) {
            ShowDbWarning(e);
            return false;
        }
    };
    if (!controllaFile()) return false;
    if (LetturaAltrove(pDB))
        for (size_t i = 0; i < letture.size(); ++i) {
            // The empty entry keeps proprie[i] matched to letture[i] and the sizes equal; read 0
            // then uses pDB itself.
            if (i == 0 && bPrimaSuPDB) {
                proprie.emplace_back();
                continue;
            }
            proprie.push_back(ConnessioneLettura(pDB));
            // All or nothing: one connection that does not open discards the others, and the reads
            // run one after another on pDB.
            if (!proprie.back()) {
                proprie.clear();
                break;
            }
            if (ApertaPerTest()) ApertaPerTest()(i);
        }
    // The connections opened the file now at pDB's path. Each keeps the file it opened, so they
    // read what pDB reads when pDB's file is still there after the last of them opened, and each
    // of theirs still is too. Else the file was replaced meanwhile: pDB reads it all, as every
    // other read of the program does.
    if (!proprie.empty()) {
        bool stesso = !pDB->IsFileReplaced();
        for (const std::unique_ptr<CDaoDatabase>& db : proprie)
            stesso = stesso && (!db || !db->IsFileReplaced());
        if (!stesso) proprie.clear();
    }
    // One slot for each read, sized before the threads start, so they write to separate elements
    // and need no lock.
    std::vector<std::optional<CDaoException>> errori(letture.size());
    const auto esegui = [&](size_t i, CDaoDatabase* db) { Esegui(letture[i], db, errori[i]); };
    // The test for an empty list also protects size() - 1 below, which would wrap around. With a
    // single read no thread is started.
    if (!letture.empty() && proprie.size() == letture.size()) {
        std::vector<std::thread> fili;
        fili.reserve(letture.size() - 1);
        for (size_t i = 1; i < letture.size(); ++i)
            fili.emplace_back(esegui, i, proprie[i].get());
        // Read 0 runs on the calling thread, so pDB is never used from another one. The reads
        // themselves may overlap and must not write to shared results.
        esegui(0, bPrimaSuPDB ? pDB : proprie[0].get());
        // The joins must precede both the look at errori and the end of proprie, whose connections
        // the threads are using.
        for (std::thread& f : fili)
            f.join();
    } else {
        for (size_t i = 0; i < letture.size(); ++i)
            esegui(i, pDB);
    }
    // Only the first failure in the order of letture is shown, even if several reads failed, so
    // the user gets a single box.
    for (const std::optional<CDaoException>& e : errori)
        if (e) {
            ShowDbWarning(*e);
            return false;
        }
    // Checked again because the file may have been replaced during the reads; on false the caller
    // should drop what was read.
    return controllaFile();
}

// The function is called on the thread that opens the connections, with the index of the read,
// after each successful opening. An empty one switches it off.
void SetDbLettureAperteForTests(std::function<void(size_t)> fn)
{
    ApertaPerTest() = std::move(fn);
}

// 0 when the statement ran, -1 after the warning box. A statement that touches no row is a success
// too.
int DbExecute(CDaoDatabase* pDB, const QString& sql)
{
    try {
        CDaoQueryDef qd(pDB);
        qd.Create(QString(), sql);
        // dbFailOnError turns a failed statement into the exception that the handler below depends
        // on.
        qd.Execute(dbFailOnError);
        qd.Close();
    } catch (const CDaoException& e) {
        ShowDbWarning(e);
        return -1;
    }
    return 0;
}

// Same results as DbExecute, with the statement carried out by ExecuteOnRecord.
int DbExecuteOnRecord(CDaoDatabase* pDB, const QString& sql)
{
    try {
        ExecuteOnRecord(pDB, sql);
    } catch (const CDaoException& e) {
        ShowDbWarning(e);
        return -1;
    }
    return 0;
}

// Commit is reached only when every statement has run; the first one that throws skips the rest
// and leaves the block uncommitted. Returns 0 or -1 for the list as a whole.
int DbExecuteInTransaction(CDaoDatabase* pDB, const QStringList& sqls)
{
    try {
        CDaoTransaction transazione(pDB);
        for (const QString& sql : sqls)
            pDB->Execute(sql, dbFailOnError);
        transazione.Commit();
    } catch (const CDaoException& e) {
        ShowDbWarning(e);
        return -1;
    }
    return 0;
}

QString DbField(const CDaoRecordset& rs, const QString& strName, int nPrecision)
{
    return VariantToStr(rs.GetFieldValue(strName), nPrecision);
}

// Separates three cases: the field of the first row, strNoRow when there is none, strOnError after
// a failure. A NULL field in a row that exists gives an empty text, not strNoRow.
QString DbLookupField(CDaoDatabase* pDB, const QString& sql, const QString& strField, const QString& strNoRow,
                      const QString& strOnError)
{
    QString value;
    switch (DbReadFirst(pDB, sql, [&](CDaoRecordset& rs) { value = DbField(rs, strField); })) {
    case 1:
        return value;
    case 0:
        return strNoRow;
    default:
        return strOnError;
    }
}

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. Document tables stand before their line tables, as PREVENTIVI before PREVENTIVIEL.
const QStringList& DbProgramTables()
{
    static const QStringList tables{
        QStringLiteral("INTESTA"),     QStringLiteral("ULTIMO"),      QStringLiteral("_BARCODEGEN"),
        QStringLiteral("CITTA"),       QStringLiteral("GRUPPI"),      QStringLiteral("CATPAG"),
        QStringLiteral("TIPOPAG"),     QStringLiteral("CATCLI"),      QStringLiteral("CATFOR"),
        QStringLiteral("CATEGOR"),     QStringLiteral("CATSERVIZI"),  QStringLiteral("CLIENTI"),
        QStringLiteral("FORNITORI"),   QStringLiteral("ARTICOLI"),    QStringLiteral("SERVIZI"),
        QStringLiteral("CANTIERI"),    QStringLiteral("MAGAZZINIC"),  QStringLiteral("PREVENTIVI"),
        QStringLiteral("PREVENTIVIEL"), QStringLiteral("SAL"),        QStringLiteral("FATTUREV"),
        QStringLiteral("FATTUREVEL"),  QStringLiteral("FATTUREVP"),   QStringLiteral("FATTUREVPEL"),
        QStringLiteral("DDTVEN"),      QStringLiteral("DDTVENEL"),    QStringLiteral("NOTEACCR"),
        QStringLiteral("NOTEACCREL"),  QStringLiteral("PAGAMENTI"),   QStringLiteral("DDTACQ"),
        QStringLiteral("DDTACQEL"),    QStringLiteral("FATTUREACQ"),  QStringLiteral("FATTACQS"),
        QStringLiteral("FATTACQSEL"),  QStringLiteral("CERTIF")};
    return tables;
}

// Makes an id fit to stand unquoted in a statement by parsing it and printing the number again: "
// 0012 " gives 12. Empty, non-numeric or over-long text throws. As the call is normally an
// argument, the exception arises before the helper's own try and reaches the caller.
QString SqlId(const QString& strID)
{
    bool ok = false;
    const qlonglong n = strID.trimmed().toLongLong(&ok);
    if (!ok)
        throw CDaoException(DAOERR_TYPE_MISMATCH,
                            QStringLiteral("Identificativo del record non valido: \"%1\"").arg(strID.left(40)));
    // The number is printed afresh, so nothing of the original text goes into the SQL.
    return QString::number(n);
}

// SQLite keeps this value for each connection, so ask on the one that did the insert and before
// its next insert. It is 0 when nothing was inserted yet, which becomes -1 here, as does a closed
// or null pDB.
qlonglong DbUltimaIdentita(CDaoDatabase* pDB)
{
    if (!pDB || !pDB->IsOpen()) return -1;
    const sqlite3_int64 n = sqlite3_last_insert_rowid(pDB->handle());
    return n > 0 ? qlonglong(n) : -1;
}
