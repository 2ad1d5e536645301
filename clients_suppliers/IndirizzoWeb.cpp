/*
 * Checks an address against a page of a configurable web service, takes over the corrections the
 * user accepts, and builds and opens a navigator link. VerificaIndirizzo drives the check:
 * ServizioConfigurato first, then ScaricaPagina, which hands the bytes to DecodificaPagina, then
 * LeggiValori, a small HTML scanner that picks four text inputs out of the page, and last a
 * comparison and a question. The methods share no state: they work on their arguments and the
 * service setting, and the caller's address changes only after a Yes.
 */
#include "IndirizzoWeb.h"

#include "app/MainApp.h"
#include "platform/shell/Desktop.h"
#include "platform/shell/Settings.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {

// Encodes the UTF-8 bytes and leaves only ASCII letters, digits and - . _ ~ as they are, so the
// result is plain ASCII and fromLatin1 loses nothing: "Forlì" becomes "Forl%C3%AC".
QString enc(const QString& s)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(s));
}

bool IsWebUrl(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

// ---- Reading the page ----

// Named character references a postal page may carry; accented letters are composed below.
QChar NamedEntity(const QString& name)
{
    // Keys keep their case, since "aelig" and "AElig" are different letters. A null QChar tells
    // the caller that a name is unknown.
    static const QHash<QString, QChar> table = {
        {QStringLiteral("amp"), QChar(u'&')},      {QStringLiteral("lt"), QChar(u'<')},
        {QStringLiteral("gt"), QChar(u'>')},       {QStringLiteral("quot"), QChar(u'"')},
        {QStringLiteral("apos"), QChar(u'\'')},    {QStringLiteral("nbsp"), QChar(0x00A0)},
        {QStringLiteral("deg"), QChar(0x00B0)},    {QStringLiteral("ordm"), QChar(0x00BA)},
        {QStringLiteral("ordf"), QChar(0x00AA)},   {QStringLiteral("middot"), QChar(0x00B7)},
        {QStringLiteral("szlig"), QChar(0x00DF)},  {QStringLiteral("euro"), QChar(0x20AC)},
        {QStringLiteral("laquo"), QChar(0x00AB)},  {QStringLiteral("raquo"), QChar(0x00BB)},
        {QStringLiteral("aelig"), QChar(0x00E6)},  {QStringLiteral("AElig"), QChar(0x00C6)},
        {QStringLiteral("oslash"), QChar(0x00F8)}, {QStringLiteral("Oslash"), QChar(0x00D8)},
    };
    if (const auto it = table.constFind(name); it != table.constEnd()) return *it;
    // "agrave", "Eacute", "ccedil", ...: a letter and the name of its accent.
    static const QHash<QString, char16_t> accents = {
        {QStringLiteral("grave"), 0x0300}, {QStringLiteral("acute"), 0x0301},
        {QStringLiteral("circ"), 0x0302},  {QStringLiteral("tilde"), 0x0303},
        {QStringLiteral("uml"), 0x0308},   {QStringLiteral("ring"), 0x030A},
        {QStringLiteral("cedil"), 0x0327},
    };
    // The shortest accented name has four characters, a letter and "uml"; testing the length first
    // also keeps name[0] valid for an empty name.
    if (name.size() < 4 || !name[0].isLetter() || name[0].unicode() > 0x7F) return QChar();
    const auto acc = accents.constFind(name.mid(1));
    if (acc == accents.constEnd()) return QChar();
    // NFC joins letter and accent where Unicode has the pair as one character: "agrave" gives a +
    // U+0300, then U+00E0. For "bgrave" there is none, two characters remain and the name counts
    // as unknown.
    const QString composed = (QString(name[0]) + QChar(*acc)).normalized(QString::NormalizationForm_C);
    return composed.size() == 1 ? composed[0] : QChar();
}

// Character references of an attribute value; an unknown one stays as written.
QString DecodificaEntita(const QString& s)
{
    if (!s.contains(QLatin1Char('&'))) return s;
    QString out;
    out.reserve(s.size());
    // One pass over the original text, so decoded output is not decoded again: "&amp;lt;" gives
    // "&lt;" and not "<". When a reference is not recognised just its '&' is copied and the
    // characters after it take their normal turn, so a real reference among them is still found.
    for (qsizetype i = 0; i < s.size(); ++i) {
        const qsizetype semi = s[i] == QLatin1Char('&') ? s.indexOf(QLatin1Char(';'), i + 1) : -1;
        if (semi < 0 || semi - i > 12) {
            out += s[i];
            continue;
        }
        const QString ref = s.mid(i + 1, semi - i - 1);
        if (ref.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            const bool hex = ref.size() > 1 && (ref[1] == QLatin1Char('x') || ref[1] == QLatin1Char('X'));
            // "&#xE0;" is read in base 16 and "&#224;" in base 10, both giving U+00E0. Missing or
            // overflowing digits leave ok false, and the text stays as written.
            const uint code = ref.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
            if (!ok) {
                out += s[i];
                continue;
            }
            // Zero, the surrogate range and values above 0x10FFFF are no characters and become
            // U+FFFD. A code above 0xFFFF is written by fromUcs4 as two QChars.
            const bool valid = code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
            const char32_t c = valid ? char32_t(code) : char32_t(0xFFFD);
            out += QString::fromUcs4(&c, 1);
        } else {
            const QChar c = NamedEntity(ref);
            if (c.isNull()) {
                out += s[i];
                continue;
            }
            out += c;
        }
        i = semi;
    }
    return out;
}

// The blanks that count in HTML markup. QChar::isSpace would also take a no-break space, which
// here must stay part of a name or an unquoted value.
bool IsSpazio(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
           c == QLatin1Char('\r') || c == QLatin1Char('\f');
}

// Elements whose content is text, not markup: an input written inside them is no input.
bool IsContenutoTesto(const QString& tag)
{
    static const QStringList tags = {
        QStringLiteral("script"),  QStringLiteral("style"),    QStringLiteral("textarea"),
        QStringLiteral("title"),   QStringLiteral("xmp"),      QStringLiteral("iframe"),
        QStringLiteral("noembed"), QStringLiteral("noframes"), QStringLiteral("noscript")};
    return tags.contains(tag);
}

} // namespace

// ---- Page address and map ----

QString IndirizzoWeb::SitoVerificaIndirizzo()
{
    // No public service is known to answer this page: the office sets its own.
    return theApp.GetProfileString(QStringLiteral("Config"), QStringLiteral("SitoVerificaIndirizzo"),
                                   QString());
}

// One arg call fills the three lowest markers, 1, 2 and 3, in a single pass. So the "%20" between
// them, formally marker 20, stays as an encoded blank, and escapes such as "%2C" inside an
// inserted value are not taken for markers.
QString IndirizzoWeb::UrlVerifica(const QString& strCap, const QString& strVia, const QString& strCitta)
{
    // Encoded, a record's value cannot add a parameter or change the page asked for.
    return SitoVerificaIndirizzo() + QStringLiteral("/maps/MostraCodice.asp?Adress=%1%20%2%20%3%20IT")
                                         .arg(enc(strCap), enc(strVia), enc(strCitta));
}

bool IndirizzoWeb::ServizioConfigurato()
{
    if (!SitoVerificaIndirizzo().trimmed().isEmpty()) return true;
    AfxMessageBox(QStringLiteral("Nessun servizio di verifica degli indirizzi è configurato.\n\n"
                                 "Indicarne l'indirizzo (https://...) nell'impostazione \"SitoVerificaIndirizzo\" "
                                 "della sezione [Software/Zelmor/Zelmor/Config] del file:\n\n%1")
                      .arg(QDir::toNativeSeparators(shell::Settings::fileName())),
                  MB_OK | MB_ICONINFORMATION);
    return false;
}

bool IndirizzoWeb::MostraMappa(const QString& strUrl)
{
    if (!ServizioConfigurato()) return false;
    if (!IsWebUrl(QUrl(strUrl))) return false;
    return shell::Desktop::instance().openUrl(strUrl);
}

// ---- Address check ----

bool IndirizzoWeb::ScaricaPagina(const QString& strUrl, int nAttesaMs, QString& strPagina)
{
    const QUrl url(strUrl);
    if (!IsWebUrl(url)) return false;

    QNetworkAccessManager nam;
    // The reply is declared after nam and so destroyed before it. The manager is the parent of its
    // replies: in the opposite order both it and the unique_ptr would delete the same object.
    std::unique_ptr<QNetworkReply> reply(nam.get(QNetworkRequest(url)));
    QEventLoop loop;
    QTimer scadenza;
    scadenza.setSingleShot(true);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&scadenza, &QTimer::timeout, &loop, &QEventLoop::quit);
    scadenza.start(nAttesaMs);
    // The window keeps repainting while the page comes; clicks and keys wait, so neither a second
    // check nor the editor's OK can start in the middle of this one.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A quit before exec has no effect, so with a reply already finished the loop would run on
    // until the timer; hence the test.
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    QApplication::restoreOverrideCursor();

    // Still running means that the time is up. strPagina is written only on success, so a false
    // return leaves the caller's text as it was.
    if (!reply->isFinished()) {
        reply->abort();
        return false;
    }
    if (reply->error() != QNetworkReply::NoError) return false;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299) return false;
    strPagina =
        DecodificaPagina(reply->readAll(), reply->header(QNetworkRequest::ContentTypeHeader).toString());
    return true;
}

QString IndirizzoWeb::DecodificaPagina(const QByteArray& data, const QString& strContentType)
{
    // A declared charset that Qt does not know, or one that the bytes do not fit, is not fatal:
    // the page is then read as windows-1252.
    QByteArray charset;
    for (const QString& param : strContentType.split(QLatin1Char(';'))) {
        const QString p = param.trimmed();
        if (p.startsWith(QLatin1String("charset="), Qt::CaseInsensitive)) {
            // mid(8) skips "charset=", and quotes are dropped: charset="utf-8" gives utf-8.
            charset = p.mid(8).remove(QLatin1Char('"')).remove(QLatin1Char('\'')).trimmed().toLatin1();
            break;
        }
    }
    const QStringDecoder found =
        charset.isEmpty() ? QStringDecoder::decoderForHtml(data) : QStringDecoder(charset.constData());
    if (found.isValid()) {
        // Stateless: a sequence cut at the end counts as an error too.
        QStringDecoder decoder(found.name(), QStringDecoder::Flag::Stateless);
        // decode returns a lazy result that is converted on assignment to the QString, so hasError
        // means something only after this line. A page declared UTF-8 that holds a lone byte E0
        // for an accented letter reports an error and falls through to windows-1252.
        QString text = decoder.decode(data);
        if (decoder.isValid() && !decoder.hasError()) return text;
    }
    // Undeclared or unknown: the Western pages' own default.
    QStringDecoder western("windows-1252");
    if (western.isValid()) return western.decode(data);
    return QString::fromLatin1(data);
}

IndirizzoWeb::ValoriPagina IndirizzoWeb::LeggiValori(const QString& strPagina)
{
    ValoriPagina valori;
    const QString& s = strPagina;
    const qsizetype n = s.size();
    qsizetype i = 0;
    // Each pass starts at the next '<' and leaves i beyond it, so the scan ends on broken markup
    // too. An unclosed comment, closing tag or text element stops it, and the values found so far
    // are returned.
    while (i < n) {
        const qsizetype lt = s.indexOf(QLatin1Char('<'), i);
        if (lt < 0 || lt + 1 >= n) break;
        i = lt + 1;
        if (s.mid(lt, 4) == QLatin1String("<!--")) {
            const qsizetype end = s.indexOf(QLatin1String("-->"), lt + 4);
            if (end < 0) break;
            i = end + 3;
            continue;
        }
        const QChar c = s[i];
        if (c == QLatin1Char('!') || c == QLatin1Char('?') || c == QLatin1Char('/')) {
            const qsizetype end = s.indexOf(QLatin1Char('>'), i);
            if (end < 0) break;
            i = end + 1;
            continue;
        }
        if (!c.isLetter() || c.unicode() > 0x7F) continue; // a plain '<' of the text

        // Tag name, then attributes up to '>' (the first of a repeated attribute counts).
        qsizetype j = i;
        while (j < n && !IsSpazio(s[j]) && s[j] != QLatin1Char('>') && s[j] != QLatin1Char('/'))
            ++j;
        const QString tag = s.mid(i, j - i).toLower();
        QHash<QString, QString> attributi;
        while (j < n && s[j] != QLatin1Char('>')) {
            if (IsSpazio(s[j]) || s[j] == QLatin1Char('/')) {
                ++j;
                continue;
            }
            const qsizetype inizio = j;
            while (j < n && !IsSpazio(s[j]) && s[j] != QLatin1Char('>') && s[j] != QLatin1Char('/') &&
                   (s[j] != QLatin1Char('=') || j == inizio))
                ++j;
            const QString nome = s.mid(inizio, j - inizio).toLower();
            // k looks ahead over blanks for an '='. Without one j stays at the end of the name: in
            // "disabled value" the first attribute gets an empty value and a later pass reads the
            // second.
            qsizetype k = j;
            while (k < n && IsSpazio(s[k]))
                ++k;
            QString valore;
            if (k < n && s[k] == QLatin1Char('=')) {
                ++k;
                while (k < n && IsSpazio(s[k]))
                    ++k;
                // Inside quotes a '>' is data and does not end the tag. A quote that is never
                // closed takes the rest of the page as its value, and i then lands on n.
                if (k < n && (s[k] == QLatin1Char('"') || s[k] == QLatin1Char('\''))) {
                    const qsizetype chiusa = s.indexOf(s[k], k + 1);
                    const qsizetype fine = chiusa < 0 ? n : chiusa;
                    valore = s.mid(k + 1, fine - k - 1);
                    k = chiusa < 0 ? n : chiusa + 1;
                } else {
                    const qsizetype da = k;
                    while (k < n && !IsSpazio(s[k]) && s[k] != QLatin1Char('>'))
                        ++k;
                    valore = s.mid(da, k - da);
                }
                j = k;
            }
            if (!attributi.contains(nome)) attributi.insert(nome, DecodificaEntita(valore));
        }
        i = j < n ? j + 1 : n;

        if (IsContenutoTesto(tag)) {
            // i is left on the "</" itself, so the next pass skips it as a closing tag.
            const qsizetype end = s.indexOf(QStringLiteral("</") + tag, i, Qt::CaseInsensitive);
            if (end < 0) break;
            i = end;
            continue;
        }
        if (tag != QLatin1String("input")) continue;
        const QString tipo = attributi.value(QStringLiteral("type")).trimmed().toLower();
        // A missing type means text, the HTML default; hidden fields and buttons are passed over.
        if (!tipo.isEmpty() && tipo != QLatin1String("text")) continue;
        // A text input's value holds no line breaks.
        QString valore = attributi.value(QStringLiteral("value"));
        valore.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        const QString nome = attributi.value(QStringLiteral("name"));
        if (nome == QLatin1String("cap"))
            valori.strCap = valore;
        else if (nome == QLatin1String("via"))
            valori.strVia = valore;
        else if (nome == QLatin1String("cit"))
            valori.strCitta = valore;
        else if (nome == QLatin1String("lat"))
            valori.strLat = valore;
    }
    return valori;
}

bool IndirizzoWeb::VerificaIndirizzo(Variante variante, const QString& strUrl, Indirizzo& indirizzo,
                                     int nAttesaMs)
{
    if (!ServizioConfigurato()) return false;
    QString strPagina;
    if (!ScaricaPagina(strUrl, nAttesaMs, strPagina)) {
        // The browser's 100 passes of 100 ms ran out: the count it reported.
        AfxMessageBox(QStringLiteral("Errore nell' caricamento pagina da internet. Count = %1").arg(101));
        return false;
    }
    const ValoriPagina pagina = LeggiValori(strPagina);
    const bool bCliente = variante == Cliente;
    if (bCliente && (pagina.strCap.isEmpty() || pagina.strVia.isEmpty() || pagina.strCitta.isEmpty() ||
                     pagina.strLat.isEmpty())) {
        AfxMessageBox(QStringLiteral("Errore nell' trovare l'indirizzo in internet."));
        return false;
    }

    QString strDomanda = QStringLiteral(
        "Corregere i dati dal programma con queli da internet? \n-programma \t\t\t-internet \n");
    bool bDiversi = false;
    // Suppliers and sites compare only what the page gave.
    auto confronta = [&](const QString& strProgramma, const QString& strInternet) {
        // For a supplier with postcode 20100 and a page that gives 20121 and no town, the postcode
        // makes a line of the question and the town is skipped; for a client such a page has
        // already been refused above. The comparison is exact, so a difference in case or blanks
        // counts.
        if (!bCliente && strInternet.isEmpty()) return;
        if (strProgramma == strInternet) return;
        strDomanda += QStringLiteral("-%1 \t\t\t\t-%2\n").arg(strProgramma, strInternet);
        bDiversi = true;
    };
    confronta(indirizzo.strCap, pagina.strCap);
    confronta(indirizzo.strVia, pagina.strVia);
    confronta(indirizzo.strCitta, pagina.strCitta);
    if (bCliente && indirizzo.strLatLong != pagina.strLat) {
        strDomanda += QStringLiteral("-%1 \t\t\t-%2").arg(indirizzo.strLatLong, pagina.strLat);
        bDiversi = true;
    }

    if (!bDiversi) {
        AfxMessageBox(QStringLiteral("Complimenti dati OK!"));
        return false;
    }
    if (AfxMessageBox(strDomanda, MB_YESNO) != IDYES) return false;

    auto sostituisci = [&](QString& strCampo, const QString& strInternet) {
        // Same condition as in confronta: what was not compared must not be replaced, or an empty
        // page value would wipe the supplier's own.
        if (bCliente || !strInternet.isEmpty()) strCampo = strInternet;
    };
    sostituisci(indirizzo.strCap, pagina.strCap);
    sostituisci(indirizzo.strVia, pagina.strVia);
    sostituisci(indirizzo.strCitta, pagina.strCitta);
    if (bCliente) indirizzo.strLatLong = pagina.strLat;
    return true;
}

// ---- Navigator link ----

QString IndirizzoWeb::LinkTomTom(const Navigatore& dati)
{
    // Splits at the first comma: "45.46,9.19" gives lat 45.46 and long 9.19. Without a comma there
    // is no link, which ApriTomTom reports as false.
    const qsizetype nVirgola = dati.strLatLong.indexOf(QLatin1Char(','));
    if (nVirgola < 0) return QString();
    // Record fields go in encoded: none of them can add to or change the link.
    QString strLink =
        QStringLiteral("tomtomhome:geo:lat=%1&long=%2&name=%3, %4, %5(%6)")
            .arg(enc(dati.strLatLong.left(nVirgola)), enc(dati.strLatLong.mid(nVirgola + 1)),
                 enc(dati.strNome), enc(dati.strAddress), enc(dati.strCitta), enc(dati.strProv));
    if (dati.strRegione.size() > 3) strLink += QStringLiteral(", ") + enc(dati.strRegione);
    if (dati.strTelefono.size() > 3) strLink += QStringLiteral(", T") + enc(dati.strTelefono);
    if (dati.strMobile.size() > 3) strLink += QStringLiteral(" C") + enc(dati.strMobile);
    if (strLink.size() > 100) {
        // An escape cut in two would not decode: it goes whole.
        qsizetype nTaglio = 100;
        const qsizetype nPercento = strLink.lastIndexOf(QLatin1Char('%'), nTaglio - 1);
        // An escape takes three characters. With its '%' at 97 it ends at 99 and fits; at 98 or 99
        // it would be split, so the cut moves back to the '%'.
        if (nPercento > nTaglio - 3) nTaglio = nPercento;
        strLink.truncate(nTaglio);
    }
    return strLink;
}

bool IndirizzoWeb::ApriTomTom(const Navigatore& dati)
{
    const QString strLink = LinkTomTom(dati);
    if (strLink.isEmpty()) return false;
    // Its result is not used: a desktop without a handler for the scheme says so itself.
    shell::Desktop::instance().openUrl(strLink);
    return true;
}
