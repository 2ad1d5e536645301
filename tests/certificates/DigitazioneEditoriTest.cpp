// What is typed into a record editor is a change: every box and every editable list of every
// record editor, typed into on the shown window, marks the editor as changed, and Esc then asks
// the close question instead of dropping what was typed.
#include "sites/SitiTest.h"

#include "catalogue/DlgArticolo.h"
#include "catalogue/DlgServizio.h"
#include "certificates/DlgCertif.h"
#include "clients_suppliers/DlgCliente.h"
#include "clients_suppliers/DlgFornitore.h"
#include "forms/DlgCategoria.h"
#include "forms/DlgMesageConf.h"
#include "platform/ui/RicercaLista.h"
#include "sites/DlgCantiere.h"
#include "sites/DlgSAL_el.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>
#include <set>

namespace {

// The controls a person types into: enabled, shown, writable boxes and editable lists.
std::vector<std::pair<int, QWidget*>> CaselleScrivibili(CDialog& d)
{
    std::vector<std::pair<int, QWidget*>> caselle;
    for (QWidget* w : d.findChildren<QWidget*>()) {
        const int id = GetDlgCtrlID(w);
        if (id == 0 || w->window() != &d || !w->isEnabled() || !w->isVisibleTo(&d)) continue;
        QWidget* bersaglio = nullptr;
        if (auto* le = qobject_cast<QLineEdit*>(w); le && !le->isReadOnly())
            bersaglio = le;
        else if (auto* pe = qobject_cast<QPlainTextEdit*>(w); pe && !pe->isReadOnly())
            bersaglio = pe;
        else if (auto* cb = qobject_cast<QComboBox*>(w); cb && cb->isEditable() && !cb->inherits("QDateTimeEdit"))
            bersaglio = cb->lineEdit();
        if (bersaglio) caselle.push_back({id, bersaglio});
    }
    return caselle;
}

struct Caso
{
    const char* editor;
    // Opens the editor (DoModal) and runs `prova` on it once it is shown.
    std::function<void(const std::function<void(EditorBase&)>&)> apri;
    std::set<int> liste; // the editable lists that must be among the controls typed into
};

template <class D> std::function<void(const std::function<void(EditorBase&)>&)> Apri(
    ScriptedDesktop& desk, std::function<void(D&)> prepara = {})
{
    return [&desk, prepara](const std::function<void(EditorBase&)>& prova) {
        desk.onModal<D>(
            [prova](D& d) {
                prova(d);
                return IDCANCEL;
            },
            true);
        D d;
        if (prepara) prepara(d);
        d.DoModal();
    };
}

} // namespace

TEST_F(SitiTest, OgniCasellaDigitataSegnaLaModifica)
{
    const QString idCant = cantiere(QStringLiteral("Villa"));
    const Caso casi[] = {
        {"cliente", Apri<DlgCliente>(*desk), {DlgCliente::IDC_CITTA}},
        {"fornitore", Apri<DlgFornitore>(*desk), {DlgFornitore::IDC_CITTA}},
        {"articolo", Apri<DlgArticolo>(*desk), {DlgArticolo::IDC_GRUPPO, DlgArticolo::IDC_MISURA}},
        {"servizio", Apri<DlgServizio>(*desk), {}},
        {"categoria", Apri<DlgCategoria>(*desk), {}},
        {"cantiere", Apri<DlgCantiere>(*desk), {DlgCantiere::kCitta}},
        {"riga SAL", Apri<DlgSAL_el>(*desk, [&](DlgSAL_el& d) { d.m_strIDCantiere = idCant; }), {}},
        {"certificato", Apri<DlgCertif>(*desk), {DlgCertif::IDC_INCOM, DlgCertif::IDC_COMMITTENTE}},
    };
    int domande = 0;
    RispondiChiusura(*desk, domande, 7);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.editor);
        domande = 0;
        bool bProvato = false;
        c.apri([&](EditorBase& d) {
            bProvato = true;
            const auto caselle = CaselleScrivibili(d);
            EXPECT_GE(caselle.size(), 2u);
            std::set<int> liste = c.liste;
            for (const auto& [id, bersaglio] : caselle) {
                SCOPED_TRACE(id);
                liste.erase(id);
                d.RecordInVista();
                bersaglio->setFocus();
                // (A figure no box proposes: a text typed as it was is no change.)
                QTest::keyClicks(bersaglio, QStringLiteral("7"));
                // A list's typing is a change once settled; until then the close question asks.
                EXPECT_TRUE(d.Modificato() ||
                            (qobject_cast<QComboBox*>(bersaglio->parentWidget()) && ui::SceltaInCorso(&d)));
                // A box that took the focus away (a check on leaving) leaves nothing open.
                ASSERT_FALSE(d.IsEnded());
            }
            EXPECT_TRUE(liste.empty()) << "editable lists not found";
            // Esc asks before dropping what was typed; "do not save" closes.
            QWidget* fuoco = QApplication::focusWidget() ? QApplication::focusWidget() : &d;
            QTest::keyClick(fuoco, Qt::Key_Escape);
            EXPECT_EQ(domande, 1);
            EXPECT_TRUE(d.IsEnded());
        });
        EXPECT_TRUE(bProvato);
    }
}

TEST_F(SitiTest, CapRiempitoDallaCittaSostituitoDaQuelloDigitato)
{
    // The town chosen fills the C.A.P.; a press into it and the C.A.P. typed replaces it (it was
    // once stored "0608106081").
    const struct
    {
        const char* editor;
        std::function<void(const std::function<void(EditorBase&)>&)> apri;
        int citta, cap;
    } casi[] = {
        {"cliente", Apri<DlgCliente>(*desk), DlgCliente::IDC_CITTA, DlgCliente::IDC_CAP},
        {"fornitore", Apri<DlgFornitore>(*desk), DlgFornitore::IDC_CITTA, DlgFornitore::IDC_CAP},
        {"cantiere", Apri<DlgCantiere>(*desk), DlgCantiere::kCitta, DlgCantiere::kCap},
    };
    int domande = 0;
    RispondiChiusura(*desk, domande, 7);
    for (const auto& c : casi) {
        SCOPED_TRACE(c.editor);
        bool bProvato = false;
        c.apri([&](EditorBase& d) {
            bProvato = true;
            // The towns come once the window is open.
            ASSERT_TRUE(d.FireTimer(6));
            ScegliVoce(d, c.citta, QStringLiteral("Assisi"));
            auto* e = d.GetDlgItemAs<QLineEdit>(c.cap);
            ASSERT_EQ(e->text(), QStringLiteral("06081"));
            QTest::mouseClick(e, Qt::LeftButton, {}, e->rect().center());
            ASSERT_TRUE(e->hasFocus());
            QTest::keyClicks(e, QStringLiteral("06083"));
            EXPECT_EQ(e->text(), QStringLiteral("06083"));
        });
        EXPECT_TRUE(bProvato);
    }
}
