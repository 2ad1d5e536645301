// A list column whose real value repeats down the rows (no discount, no weight, no expenses):
// the cell the last value made is written again instead of making its text anew.
#pragma once

#include "QS_Func/QS_ListCtrl.h"
#include "app/DbUtil.h"

#include <QString>

#include <cstring>

class CellaRipetuta
{
public:
    explicit CellaRipetuta(int nColonna) : m_nColonna(nColonna) {}

    int Colonna() const { return m_nColonna; }

    // The text to write for `v` into the column: the cell kept for the same value, else the
    // value's own text (VariantToStr at two decimals), which Tieni then looks at.
    QString Testo(const COleVariant& v)
    {
        m_bNuovo = false;
        if (v.vt == VT_R8 && m_bValido && std::memcmp(&v.dblVal, &m_x, sizeof m_x) == 0) return m_strCella;
        QString t = VariantToStr(v, 2);
        if (v.vt == VT_R8) {
            m_bNuovo = true;
            m_xNuovo = v.dblVal;
            m_strTesto = t;
        }
        return t;
    }

    // After the row was written with Testo's text: a new value's cell is kept only when writing
    // it again leaves it as it is, so a kept cell shows what the value's text showed.
    void Tieni(QS_ListCtrl* l, int nRiga)
    {
        if (!m_bNuovo || nRiga < 0) return;
        const QString cella = l->GetItemText(nRiga, m_nColonna);
        l->SetItemText(nRiga, m_nColonna, cella);
        m_bValido = l->GetItemText(nRiga, m_nColonna) == cella;
        if (m_bValido) {
            m_x = m_xNuovo;
            m_strCella = cella;
        } else {
            l->SetItemText(nRiga, m_nColonna, m_strTesto);
        }
    }

private:
    int m_nColonna;
    bool m_bValido = false, m_bNuovo = false;
    double m_x = 0, m_xNuovo = 0;
    QString m_strCella, m_strTesto;
};
