// A document editor of the kind the test is run with, open and active on the X server with the
// client "Rossi" chosen, after the articles the test needs are stored.
#pragma once

#include "XReale.h"

#include "documents/DocumentoFixture.h"

#include <memory>

class EditorDocumentoX : public DocumentoTest,
                         public ::testing::WithParamInterface<TipoDocumento>,
                         public xreale::SenzaAiutiFuoriSchermo
{
protected:
    // The articles stored before the editor opens.
    virtual void Articoli() = 0;
    void SetUp() override
    {
        DocumentoTest::SetUp();
        cliente(QStringLiteral("Rossi"));
        Articoli();
        d = NuovoEditor(GetParam().kind);
        Apri(*d);
        ASSERT_TRUE(xreale::MostraAttiva(d.get()));
        ScegliCliente(*d, QStringLiteral("Rossi"));
        xreale::Attendi();
    }
    void TearDown() override
    {
        d.reset();
        xreale::Attendi();
        DocumentoTest::TearDown();
    }
    std::unique_ptr<EditorDocumento> d;
};
