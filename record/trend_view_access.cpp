// The strips as a screen reader reads them: a chart whose description is the latest value of
// each strip, read afresh whenever it is asked.
#include <QCoreApplication>
#include <QStringList>

#include "platform/window/accessible.h"
#include "record/trend_view.h"

namespace {

// Overrides only the description and leaves every other text to RoleAccessible. It keeps a plain
// pointer to the view and no copy of its values, so each query reads the view anew.
class TrendAccessible : public RoleAccessible<QAccessible::Chart> {
  public:
    explicit TrendAccessible(TrendView* view) : RoleAccessible(view), view_(view) {}

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Description ? view_->LatestValues() : RoleAccessible::text(t);
    }

  private:
    TrendView* view_;
};

}  // namespace

// Defined here so that TrendAccessible can stay local to these lines; the constructor calls it.
void TrendView::ProvideTrendAccessible() {
    ProvideAccessible<TrendView, TrendAccessible>();
}

QString TrendView::LatestValues() const {
    // Taken once, so that every strip is measured against the same moment.
    const std::int64_t end_us = trend_time(End().mono);
    QStringList values;
    for (const Strip& strip : Strips()) {
        const QString name = QCoreApplication::translate("Panel", strip.name);
        const Point* latest = last_at_or_before(history_.series(strip.series), end_us);
        // A reading exactly 2,000,000 µs old still counts as current; one microsecond more, or a
        // frozen picture, makes it old.
        if (!latest)
            values << QCoreApplication::translate("TrendView", "%1: no reading").arg(name);
        else if (frozen_ || end_us - latest->t_us > kStaleUs)
            values
                << QCoreApplication::translate("TrendView", "%1: %2, old").arg(name).arg(latest->v);
        else
            values << QCoreApplication::translate("TrendView", "%1: %2").arg(name).arg(latest->v);
    }
    return values.join(QCoreApplication::translate("TrendView", ", "));
}
