#pragma once

#include <utility>

#include <QLabel>

// The record's line on the trend page. The reason is always shown whole: when the line is
// short, the file's name in it is shortened in its middle, and a reason too long for one
// line goes on to a second. text() and the tip keep the whole line.
class RecordLine : public QLabel {
  public:
    RecordLine();

    // The text and the part of it that names a file, the part to shorten first.
    void Show(const QString& text, const QString& path);
    // What the line shows at its width, and whether it takes a second line for it.
    std::pair<QString, bool> Shown() const { return Fitted(contentsRect().width()); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override { return {0, heightForWidth(width())}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    // The line as it fits the width: the file's name shortened in its middle as far as needed
    // (to a third of the width at the least), and whether it still needs a second line.
    std::pair<QString, bool> Fitted(int width) const;

    QString path_;
};
