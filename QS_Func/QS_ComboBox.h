// Drop-down list of the filters and editors: items may show several columns side by side
// (a code and a name) with thin grey separators, each with its own text colour and bold face,
// on a pale yellow background. The list drops open on a click (not on the focus alone).
#pragma once

#include "platform/shell/WinTypes.h"

#include <QColor>
#include <QComboBox>
#include <QMap>
#include <QString>
#include <functional>
#include <vector>

class QS_ComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit QS_ComboBox(QWidget* parent = nullptr);

    // Column 0 is the item's own string; other columns are kept per item.
    void SetItemText(int nItem, int nColumn, const QString& text);
    QString GetItemText(int nItem, int nColumn) const;
    // Inserts `texts` before item `index` as insertItems does, item k carrying `columnTexts[k]`
    // in column `nColumn` (1 or more; 0 for the texts alone), each item whole from the start
    // (insertItems sets each item's text after inserting it); each item bold when `bBold`, and
    // with `data[k]` as its data (itemData) when `data` is given.
    void InsertItems(int index, const QStringList& texts, int nColumn, const QStringList& columnTexts,
                     BOOL bBold = FALSE, const QStringList& data = {});
    void SetItemTextColor(int nItem, COLORREF cr); // 0: the default text colour
    void SetItemBold(int nItem, BOOL bBold);
    void SetColumnWidth(int nColumn, int nWidth);
    void SetColumnCount(int n);
    int GetColumnCount() const { return int(m_aColWidth.size()); }
    int GetColumnWidth(int nColumn) const;
    // The column a row shows first, which a typed search reads: the first one drawn wide enough
    // to be read (a code kept in a column of a pixel or none is out of sight); 0 for the item's
    // own text.
    int ColonnaMostrata() const;
    // Background of the items that are not selected.
    void SetBkColor(COLORREF cr);

    void SetItemUserValue(int nItem, int nValue);
    int GetItemUserValue(int nItem) const;
    void SetItemSpareValue(int nItem, int nValue);
    // First item from index 1 on whose column-1 text, in upper case, contains the text; -1 if none.
    int FindItemByColumnText(const QString& text) const;
    // First item whose text in column `nColumn` is `text` exactly; -1 if none.
    int FindItemWithColumnText(int nColumn, const QString& text) const;

    // A list made when it is first needed. Until then the box holds at most one item, current:
    // `testo` with `colonna1` in column 1 (none when both are empty). `riempi` runs once, on the
    // box emptied, before the first press, key, focus, wheel or opening of the list and before any
    // read of the items from code (count, itemText, findText, GetItemText... through the model);
    // it adds the items and selects one itself.
    void RiempiAlBisogno(std::function<void()> riempi, const QString& testo = QString(),
                         const QString& colonna1 = QString());
    // The item shown while the list waits (none when both are empty).
    void MostraInAttesa(const QString& testo, const QString& colonna1);
    bool InAttesa() const;
    // Makes a waiting list now.
    void Riempi();
    // The current item's text in column `nColumn`, read without making a waiting list: the
    // current item is the same before and after.
    QString TestoCorrente(int nColumn) const;
    // Whether an item is current (while the list waits: the item shown), not making the list.
    bool HaVoceCorrente() const { return QComboBox::currentIndex() >= 0; }
    // The current item's place in the whole list (made first if it waits). QComboBox's own,
    // which the box's painting reads, is the shown item's place while the list waits.
    int currentIndex() const;
    // The current item's text, the whole list made first (QComboBox's own gives the shown item).
    QString currentText() const;
    // Empties the box; a list still waiting is dropped, not made.
    void clear();

    // Draws one row of the open list, its columns side by side. The closed box's field shows the
    // current item's shown text alone (ColonnaMostrata), over the whole field.
    virtual void DrawItem(QPainter* painter, const QRect& rect, int nItem, bool bSelected) const;

    // The box's size as QComboBox gives it; a long list of names is not measured name by name
    // (only its longest names are), so that a list of thousands opens at once, and a name's width
    // is measured once per process.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The open list draws its rows through DrawItem; it is made at the first opening, and a
    // waiting list is made before it.
    void showPopup() override;

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The items live in a model of the box's own, set at construction: per item its text, its
    // data and its record (colour, bold, spare and user values, column texts) in plain vectors.
    // The box is not meant for another model (setModel would delete this one).
    class Voci;
    Voci* m_pVoci = nullptr;
    bool IsItem(int nItem) const { return nItem >= 0 && nItem < count(); }
    // DrawItem, or the closed box's field (`bCampo`).
    void DisegnaVoce(QPainter* painter, const QRect& rect, int nItem, bool bSelected, bool bCampo) const;
    QSize MisuraListaLunga(bool bMinima) const;

    std::vector<int> m_aColWidth;
    int m_nSpare0 = 0;
    int m_nSpare1 = 1;
    bool m_bClick = false;
    QColor m_crBk;
    // How each hint (the size, the minimum size) is measured, decided where QComboBox measures
    // its own: at its first call before the box is first shown, again at the first call after it
    // is shown, and after a change of font or style. A long list's size is kept from then on, as
    // QComboBox keeps its own.
    enum class Misura
    {
        DaDecidere,
        ComeQComboBox,
        ListaLunga
    };
    struct Hint
    {
        Misura misura = Misura::DaDecidere;
        QSize size;
    };
    QSize DaHint(Hint& hint, bool bMinima) const;
    void AzzeraHint();
    mutable Hint m_hint, m_hintMinimo;
    bool m_bMostrato = false;
    bool m_bDelegato = false; // the open list's rows drawn by DrawItem: set at the first opening
};
