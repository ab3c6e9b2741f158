#pragma once

#include <QProxyStyle>
#include <QStyleFactory>

// Fusion, counting how often it draws the frames the window copies: an edit box's panel and a
// bar's groove.
class CountingFusion : public QProxyStyle {
  public:
    CountingFusion() : QProxyStyle(QStyleFactory::create("Fusion")) {}
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_PanelLineEdit) ++panels;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_ProgressBarGroove) ++grooves;
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    mutable int panels = 0;
    mutable int grooves = 0;
};
