// The three pictures and the icon as the window shows them: each at its natural size from its
// control's top-left corner, 24-bit, the rest of the control showing the parent; the connector's
// white ground left out; drawn from their vector sources at a pixel ratio of 2, not blown up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include "platform/window/application.h"
#include "tests/support/panel_control.h"
#include "ui/main.h"

namespace {

struct Picture {
    const char* control;
    const char* file;
    int width, height;
    bool transparent;
};

const Picture kPictures[] = {
    {"Image1", "banner.svg", 445, 68, false},
    {"Image2", "connector_photo.svg", 92, 114, true},
    {"Image3", "wiring_diagram.svg", 250, 400, false},
};

void PrintTo(const Picture& p, std::ostream* out) {
    *out << p.control;
}

// The picture as its source draws it at the given pixel ratio, on white.
QImage Source(const char* file, qreal ratio) {
    QSvgRenderer source(QString(":/pictures/") + file);
    QImage image((QSizeF(source.defaultSize()) * ratio).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    source.render(&painter, QRectF(QPointF(0, 0), image.size()));
    return image;
}

// What the parent shows over the control's place, at the given pixel ratio.
QImage Shown(TControl* control, qreal ratio) {
    QWidget* widget = control->Widget();
    QImage image(widget->size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    widget->parentWidget()->render(&image, QPoint(), QRegion(widget->geometry()));
    return image;
}

class PicturesTest : public ::testing::TestWithParam<Picture> {
  protected:
    void SetUp() override {
        Application->CreateForm(MainForm);
        // The banner's line beneath the name is a label standing over the picture: the
        // picture alone is compared with its source.
        Control<TLabel>("Lbanner")->SetVisible(false);
        MainForm->Show();
    }
};

TEST_P(PicturesTest, DrawnAtNaturalSizeFromTheCornerAndSharpAtTwiceThePixelRatio) {
    const Picture& p = GetParam();
    auto* image = dynamic_cast<TImage*>(MainForm->FindComponent(p.control));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->PictureWidth(), p.width);
    EXPECT_EQ(image->PictureHeight(), p.height);
    EXPECT_EQ(image->PictureDepth(), 24);
    if (auto* page = dynamic_cast<TTabSheet*>(image->Parent()))
        Control<TPageControl>("PageControl1")->SetActivePage(page);

    for (qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage source = Source(p.file, ratio);
        const QImage shown = Shown(image, ratio);
        image->SetVisible(false);
        const QImage parent = Shown(image, ratio);
        image->SetVisible(true);
        ASSERT_EQ(shown.size(), QSize(image->Width(), image->Height()) * ratio);
        ASSERT_EQ(source.size(), QSize(p.width, p.height) * ratio);
        ASSERT_NE(parent.pixel(0, 0), qRgb(255, 255, 255)) << "the ground must be told apart";

        const QRgb ground = source.pixel(0, source.height() - 1);
        int mismatches = 0, keyed = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const bool covered = x < source.width() && y < source.height();
                const bool left_out = covered && p.transparent && source.pixel(x, y) == ground;
                keyed += left_out;
                const QRgb expected =
                    covered && !left_out ? source.pixel(x, y) : parent.pixel(x, y);
                mismatches += shown.pixel(x, y) != expected;
            }
        }
        EXPECT_EQ(mismatches, 0);
        if (p.transparent) {
            EXPECT_GT(keyed, shown.width() * shown.height() / 4) << "the white ground is left out";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Window, PicturesTest, ::testing::ValuesIn(kPictures),
                         [](const auto& info) { return std::string(info.param.control); });

// The window's and the task bar's icon: at 32 x 32 exactly the 16-colour drawing, on a
// transparent ground; at twice the pixel ratio the same drawing with no blurred pixels.
TEST(ApplicationIcon, IsTheChipDrawingAtEverySize) {
    Application->CreateForm(MainForm);
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(MainForm->Widget()->windowIcon().cacheKey(), icon.cacheKey());
    EXPECT_EQ(QGuiApplication::desktopFileName(), "org.quorvane.Quorvane");

    const QImage drawing(QUORVANE_PICTURES_DIR "/quorvane-32.png");
    ASSERT_EQ(drawing.size(), QSize(32, 32));
    ASSERT_EQ(drawing.format(), QImage::Format_Indexed8);
    EXPECT_LE(drawing.colorCount(), 16);
    EXPECT_EQ(qAlpha(drawing.pixel(0, 0)), 0) << "transparent ground";
    EXPECT_GT(qAlpha(drawing.pixel(16, 16)), 0);

    for (int ratio : {1, 2}) {
        SCOPED_TRACE(ratio);
        const QImage shown =
            icon.pixmap(QSize(32, 32), ratio).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(shown.size(), QSize(32, 32) * ratio);
        int mismatches = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb want = drawing.pixel(x / ratio, y / ratio);
                const QRgb got = shown.pixel(x, y);
                mismatches += qAlpha(want) == 0 ? qAlpha(got) != 0 : got != want;
            }
        EXPECT_EQ(mismatches, 0);
    }
}

}  // namespace
