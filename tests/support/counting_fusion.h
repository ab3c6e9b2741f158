#pragma once

#include <QProxyStyle>
#include <QStyleFactory>

// Fusion, counting how often it draws the frames the window copies: an edit box's panel.
class CountingFusion : public QProxyStyle {
  public:
    CountingFusion() : QProxyStyle(QStyleFactory::create("Fusion")) {}
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_PanelLineEdit) ++panels;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    mutable int panels = 0;
};
