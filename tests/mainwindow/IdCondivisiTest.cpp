// The controls of every document window against the shared editor's ids: a control under one of
// them gets the shared editor's handlers and is read by it, so it must be the shared control (its
// class, and the very object the editor keeps where it keeps one). The windows are the editors of
// the archives the main window opens.
#include "MainWindowFixture.h"

#include "QS_Func/QS_Button.h"
#include "QS_Func/QS_ComboBox.h"
#include "QS_Func/QS_Edit.h"
#include "QS_Func/QS_Label.h"
#include "QS_Func/QS_ListCtrl.h"
#include "documents/EditorDocumento.h"
#include "forms/ArchivioBase.h"
#include "main/DlgArchivi.h"

#include <QAbstractButton>
#include <QGridLayout>

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <functional>
#include <iterator>
#include <typeinfo>
#include <utility>

namespace {

// The archive's editor factory and the controls the shared editor keeps, reached as the classes
// deriving from them reach them.
struct FabbricaEditor : ArchivioBase
{
    static constexpr auto crea = &FabbricaEditor::CreaEditor;
};
struct ControlliTenuti : EditorDocumento
{
    // The control the shared editor keeps under the id, null for an id it only names.
    static const QWidget* Tenuto(const EditorDocumento& d, int id)
    {
        switch (id) {
        case IDC_DOC_GRIGLIA: return d.*(&ControlliTenuti::m_pGriglia);
        case IDC_DOC_CLIENTE: return d.*(&ControlliTenuti::m_cbCliente);
        case IDC_DOC_CANTIERE: return d.*(&ControlliTenuti::m_cbCantiere);
        case IDC_DOC_UTILE: return d.*(&ControlliTenuti::m_lblUtile);
        default: return nullptr;
        }
    }
};

// One line per control of the window that holds a shared id with another meaning: an id of the
// block no shared control has, a control of another class, or another control than the one the
// shared editor keeps.
QStringList IdFuoriPosto(EditorDocumento& d)
{
    QStringList errori;
    for (QWidget* w : d.findChildren<QWidget*>()) {
        const int id = GetDlgCtrlID(w);
        if (id < IDC_DOC_PRIMO || id > IDC_DOC_ULTIMO) continue;
        const QString nome = QStringLiteral("%1 %2").arg(QLatin1String(w->metaObject()->className())).arg(id);
        const auto* c = std::find_if(std::begin(kControlliCondivisi), std::end(kControlliCondivisi),
                                     [id](const ControlloCondiviso& k) { return k.id == id; });
        const QWidget* tenuto = ControlliTenuti::Tenuto(d, id);
        if (c == std::end(kControlliCondivisi))
            errori << nome + QStringLiteral(": no shared control has this id");
        else if (!w->inherits(c->szClasse))
            errori << nome + QStringLiteral(": the shared control is a ") + QLatin1String(c->szClasse);
        else if (tenuto && w != tenuto)
            errori << nome + QStringLiteral(": the shared editor keeps another control");
    }
    return errori;
}

// The class name of a window, as the report names it.
QString Classe(const QObject& o)
{
    int status = 0;
    char* nome = abi::__cxa_demangle(typeid(o).name(), nullptr, nullptr, &status);
    const QString out = QString::fromLatin1(status == 0 && nome ? nome : typeid(o).name());
    std::free(nome);
    return out;
}

// A document window with the grid, the client and site lists, and one control more that the
// test gives.
class FinestraDiProva : public EditorDocumento
{
public:
    explicit FinestraDiProva(const std::function<void(FinestraDiProva&, QHBoxLayout*)>& altro)
        : EditorDocumento(VarianteDocumento{}, nullptr)
    {
        QGridLayout* g = NewGrid();
        CreaGriglia(g, 0, 0);
        altro(*this, NewRow());
        CreaClienteCantiere(g, 1, 0, 200);
    }
    using CDialog::Place;

protected:
    void CalcolaTotali() override {}
};

} // namespace

TEST_F(MainWindowTest, NessunaFinestraDocumentoUsaUnIdCondivisoPerAltro)
{
    // Every archive button of the main window (the small ones of the top band do other work).
    QStringList finestre;
    desk->onEveryModal([&](QDialog& dlg) {
        auto* a = dynamic_cast<ArchivioBase*>(&dlg);
        if (!a) return;
        std::unique_ptr<EditorBase> editor = (a->*FabbricaEditor::crea)();
        auto* d = dynamic_cast<EditorDocumento*>(editor.get());
        if (!d) return;
        finestre << Classe(*d);
        EXPECT_EQ(IdFuoriPosto(*d).join(QLatin1Char('\n')).toStdString(), "") << qPrintable(Classe(*d));
    });
    DlgArchivi dlg;
    dlg.InitDialog();
    dlg.show();
    QWidget* banda = dlg.GetDlgItem(DlgArchivi::IDC_BANDA);
    for (QAbstractButton* b : dlg.findChildren<QAbstractButton*>())
        if (!banda->isAncestorOf(b)) b->click();
    desk->onEveryModal(nullptr);
    finestre.sort();
    EXPECT_EQ(finestre.join(QLatin1Char(' ')).toStdString(),
              "DlgDdtAcquisto DlgDdtVendita DlgFatturaAcqSer DlgFatturaVen DlgFatturaVenProv DlgNotaAccredito "
              "DlgPreventivo");
}

TEST_F(MainWindowTest, UnIdCondivisoPerAltroERifiutato)
{
    struct Caso
    {
        const char* nome;
        std::function<void(FinestraDiProva&, QHBoxLayout*)> altro;
        const char* errore; // empty: none
    };
    const Caso casi[] = {
        {"nothing more", [](FinestraDiProva&, QHBoxLayout*) {}, ""},
        // The parcel count of a delivery note under the client list's id.
        {"a text box under the client list's id",
         [](FinestraDiProva& f, QHBoxLayout* r) { f.Place(r, new QS_Edit, IDC_DOC_CLIENTE); },
         "QS_Edit 4003: the shared control is a QS_ComboBox"},
        {"a button under an id of the block that no shared control has",
         [](FinestraDiProva& f, QHBoxLayout* r) { f.Place(r, new QS_Button, IDC_DOC_PRIMO + 60, QStringLiteral("...")); },
         "QS_Button 4060: no shared control has this id"},
        // A second site list under the site's id, the editor keeping its own.
        {"another site list under the site's id",
         [](FinestraDiProva& f, QHBoxLayout* r) { f.Place(r, new QS_ComboBox, IDC_DOC_CANTIERE); },
         "QS_ComboBox 4004: the shared editor keeps another control"},
    };
    for (const Caso& c : casi) {
        FinestraDiProva f(c.altro);
        const QStringList errori = IdFuoriPosto(f);
        EXPECT_EQ(errori.join(QLatin1Char('\n')).toStdString(), c.errore) << c.nome;
    }
}
