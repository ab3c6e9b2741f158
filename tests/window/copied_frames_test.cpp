// Edit boxes drawn from copies are the same pixels as the style's own drawing, at every scale,
// in every state, and nothing else changes; a new text does not draw the frame again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <QImage>
#include <QLineEdit>
#include <QProgressBar>
#include <QStyleFactory>
#include <QTest>
#include <QWidget>

#include "platform/window/copied_frames.h"
#include "tests/support/counting_fusion.h"

namespace {

// An edit box and a bar on a window of their own, in a style of the test's choosing.
struct Boxes {
    explicit Boxes(QStyle* style) {
        for (QWidget* w : {static_cast<QWidget*>(&host), static_cast<QWidget*>(&edit),
                           static_cast<QWidget*>(&bar)})
            w->setStyle(style);
        host.resize(120, 60);
        edit.setGeometry(5, 5, 41, 21);
        edit.setText("67");
        bar.setGeometry(5, 32, 100, 17);
        bar.setTextVisible(false);
        bar.setValue(40);
    }
    // The window drawn at the given device pixels per logical pixel.
    QImage Drawn(qreal ratio) {
        QImage image((host.size() * ratio), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::red);
        host.render(&image);
        return image;
    }
    QWidget host;
    QLineEdit edit{&host};
    QProgressBar bar{&host};
};

// Where two drawings differ, for the failure message; empty when they are the same.
std::string Difference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return "sizes differ";
    int count = 0;
    QPoint first;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0) first = QPoint(x, y);
    if (!count) return "";
    return std::to_string(count) + " pixels differ, the first at " + std::to_string(first.x()) +
           "," + std::to_string(first.y()) + ": " + QColor(a.pixel(first)).name().toStdString() +
           " against " + QColor(b.pixel(first)).name().toStdString();
}

enum class State { plain, with_focus, read_only, disabled, other_base };

class CopiedFramesTest : public ::testing::TestWithParam<std::tuple<State, double>> {};

// The boxes shown alone in the style, in the state, drawn twice (the first drawing makes the
// copies, the second lays them down): both drawings.
std::pair<QImage, QImage> DrawnTwice(QStyle* style, State state, qreal ratio) {
    Boxes boxes(style);
    boxes.host.show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&boxes.host));
    boxes.edit.clearFocus();
    switch (state) {
        case State::plain:
            break;
        case State::with_focus:
            boxes.edit.setFocus();
            EXPECT_TRUE(boxes.edit.hasFocus());
            break;
        case State::read_only:
            boxes.edit.setReadOnly(true);
            break;
        case State::disabled:
            boxes.host.setEnabled(false);
            break;
        case State::other_base: {
            QPalette palette = boxes.host.palette();
            palette.setColor(QPalette::Base, QColor(255, 255, 200));
            boxes.host.setPalette(palette);
            break;
        }
    }
    QImage first = boxes.Drawn(ratio);
    return {first, boxes.Drawn(ratio)};
}

TEST_P(CopiedFramesTest, SamePixelsAsTheStyle) {
    const auto [state, ratio] = GetParam();
    std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    CopiedFrames copied(QStyleFactory::create("Fusion"));
    const QImage expected = DrawnTwice(fusion.get(), state, ratio).first;
    const auto [making, copying] = DrawnTwice(&copied, state, ratio);
    EXPECT_EQ(Difference(making, expected), "");
    EXPECT_EQ(Difference(copying, expected), "");
}

INSTANTIATE_TEST_SUITE_P(StatesAndScales, CopiedFramesTest,
                         ::testing::Combine(::testing::Values(State::plain, State::with_focus,
                                                              State::read_only, State::disabled,
                                                              State::other_base),
                                            ::testing::Values(1.0, 2.0, 3.0, 1.25, 1.5)));

TEST(CopiedFrames, NewTextsDrawFromTheCopy) {
    auto* counting = new CountingFusion;
    CopiedFrames copied(counting);
    Boxes boxes(&copied);
    boxes.Drawn(1);
    EXPECT_EQ(counting->panels, 1);
    for (int i = 0; i < 5; ++i) {
        boxes.edit.setText(QString::number(70 + i));
        boxes.Drawn(1);
        boxes.Drawn(2);
    }
    EXPECT_EQ(counting->panels, 2) << "once for each scale";

    // Off whole device pixels the style draws every time.
    boxes.Drawn(1.25);
    boxes.Drawn(1.25);
    EXPECT_EQ(counting->panels, 4);
}

}  // namespace
