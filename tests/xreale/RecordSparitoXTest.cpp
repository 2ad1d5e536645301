// A client deleted by another program while the clerk changes it, through the real X server:
// the client archive, the row clicked, "Modifica", the client taken away through the engine (as
// the sqlite3 tool does), the name changed and OK clicked. One box says the record is gone and
// nothing was saved; the editor stays with what was typed; the archive and the file hold no
// edited client.
#include "FinestraAperta.h"

#include "documents/DocumentoFixture.h"

#include "clients_suppliers/DlgArchivioClienti.h"
#include "clients_suppliers/DlgCliente.h"

#include <sqlite3.h>

#include <QFile>
#include <QLineEdit>

#include <memory>

using namespace xreale;

namespace {

class RecordSparitoX : public DocumentoTest, public SenzaAiutiFuoriSchermo
{
protected:
    void TearDown() override
    {
        finestra.reset();
        Attendi();
        DocumentoTest::TearDown();
    }
    std::unique_ptr<CDialog> finestra;
};

} // namespace

TEST_F(RecordSparitoX, UnClienteEliminatoDaUnAltroProgrammaNonVieneDatoPerSalvato)
{
    exec(QStringLiteral("UPDATE ULTIMO SET FIL_CL2 = '' WHERE ID = 1"));
    const QString id = cliente(QStringLiteral("Rossi Costruzioni"));
    DlgArchivioClienti* a = ApriFinestra(finestra, std::make_unique<DlgArchivioClienti>(), 1);
    ASSERT_NE(a, nullptr);
    auto* lista = a->GetDlgItemAs<QS_ListCtrl>(ArchivioBase::IDC_LISTA);
    ASSERT_EQ(lista->GetItemCount(), 1);

    bool bAperto = false;
    QString nome;
    desk->onModal<DlgCliente>(
        [&](DlgCliente& c) {
            EXPECT_TRUE(MostraAttiva(&c));
            c.FireTimer(6);
            Attendi();
            // Another program deletes the client under the open editor.
            sqlite3* h = nullptr;
            EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(folder->databasePath()).constData(), &h,
                                      SQLITE_OPEN_READWRITE, nullptr),
                      SQLITE_OK);
            EXPECT_EQ(sqlite3_exec(h, ("DELETE FROM CLIENTI WHERE ID = " + id.toStdString()).c_str(), nullptr,
                                   nullptr, nullptr),
                      SQLITE_OK);
            sqlite3_close(h);
            Clic(c.GetDlgItem(DlgCliente::IDC_NOME));
            Tasto(Qt::Key_End);
            DigitaAlRitmo(QStringLiteral(" E"));
            Clic(c.GetDlgItem(IDOK));
            Attendi();
            bAperto = !c.IsEnded();
            nome = c.GetDlgItemText(DlgCliente::IDC_NOME);
            return IDCANCEL; // the clerk gives up afterwards
        },
        true);
    ClicCella(lista, 0, 1);
    desk->boxes.clear();
    Clic(a->GetDlgItem(ArchivioBase::IDC_MODIFICA));
    Attendi();

    ASSERT_EQ(desk->boxes.size(), 1u) << qPrintable(desk->boxTexts().join(QStringLiteral(" | ")));
    EXPECT_TRUE(desk->boxes.front().text.contains(QStringLiteral("è stato eliminato da un altro programma")))
        << qPrintable(desk->boxes.front().text);
    EXPECT_TRUE(bAperto) << "the editor stays open";
    EXPECT_EQ(nome, QStringLiteral("Rossi Costruzioni E"));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM CLIENTI")), QStringLiteral("0"));
    for (int r = 0; r < lista->GetItemCount(); ++r)
        EXPECT_NE(lista->GetItemText(r, 1), QStringLiteral("Rossi Costruzioni E"));
}
