// A print device for tests: the print engine lets go of its device at the end of the document,
// so the engine gets this one, which hands every call on to a recorder the test keeps.
#pragma once

#include "platform/print/RecordingDevice.h"

class Inoltro : public PrintDevice
{
public:
    explicit Inoltro(RecordingDevice& r) : m_r(r) {}
    int dpiX() const override { return m_r.dpiX(); }
    int dpiY() const override { return m_r.dpiY(); }
    QSize printableSize() const override { return m_r.printableSize(); }
    QPoint printableOffset() const override { return m_r.printableOffset(); }
    bool canRotateText() const override { return m_r.canRotateText(); }
    bool startDoc(const QString& name) override { return m_r.startDoc(name); }
    int startPage() override { return m_r.startPage(); }
    void endPage() override { m_r.endPage(); }
    void endDoc() override { m_r.endDoc(); }
    void selectFont(const PrintFont& font) override { m_r.selectFont(font); }
    QSize textExtent(const QString& text) override { return m_r.textExtent(text); }
    void setTextColor(COLORREF colour) override { m_r.setTextColor(colour); }
    void textOut(int x, int y, const QString& text) override { m_r.textOut(x, y, text); }
    void setPen(int style, int width, COLORREF colour) override { m_r.setPen(style, width, colour); }
    void line(int x1, int y1, int x2, int y2) override { m_r.line(x1, y1, x2, y2); }
    void rectangle(const QRect& rect) override { m_r.rectangle(rect); }
    void setClip(const QRect& rect) override { m_r.setClip(rect); }
    void stretchImage(const QRect& target, const QImage& image) override { m_r.stretchImage(target, image); }

private:
    RecordingDevice& m_r;
};
