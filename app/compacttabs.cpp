#include "compacttabs.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionTab>
#include <QTabBar>

namespace {

class CompactTabStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        const int room = QProxyStyle::pixelMetric(metric, option, widget);
        return metric == PM_TabBarTabHSpace ? room / 2 : room;
    }

    // A style that places the caption by margins of its own rather than by
    // the room above would draw it cut in the narrower tab: such a tab grows
    // until the style's own text rectangle holds the caption.
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contents,
                           const QWidget *widget) const override
    {
        QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
        if (type != CT_TabBarTab || !tab || !horizontal(tab->shape))
            return size;
        QStyleOptionTab placed(*tab);
        placed.rect = QRect(QPoint(0, 0), size);
        const int room = proxy()->subElementRect(SE_TabBarTabText, &placed, widget).width();
        const int need = tab->fontMetrics.size(Qt::TextShowMnemonic, tab->text).width();
        if (room < need)
            size.rwidth() += need - room;
        return size;
    }

private:
    static bool horizontal(QTabBar::Shape shape)
    {
        return shape == QTabBar::RoundedNorth || shape == QTabBar::RoundedSouth || shape == QTabBar::TriangularNorth
               || shape == QTabBar::TriangularSouth;
    }
};

} // namespace

// The compact proxy goes directly on the style that lays the tabs out. A
// desktop theme may wrap that style in a proxy of its own (qt5ct does). Qt's
// own tab layout asks only the proxy right above it for the room beside a
// caption, so a compact proxy stacked over the theme's would size each tab
// with half the room while the caption still kept all of it, and was cut on
// both sides. Beneath the theme's proxy the room is the same for both, and
// the theme's own changes still apply.
QStyle *compacttabs::over(QStyle *style)
{
    QProxyStyle *innermost = nullptr;
    QStyle *base = style;
    while (auto *proxy = qobject_cast<QProxyStyle *>(base)) {
        innermost = proxy;
        base = proxy->baseStyle();
    }
    // The compact proxy takes the base over; the theme's proxy then takes
    // the compact one, and leaves the base alone as it is no longer its own.
    auto *compact = new CompactTabStyle(base);
    if (!innermost)
        return compact;
    innermost->setBaseStyle(compact);
    return style;
}

void compacttabs::apply(QWidget *root)
{
    // A proxy owns its base style, so it goes on a fresh copy of the one in
    // use; without one the bars keep the style's own room.
    QStyle *copy = QStyleFactory::create(QApplication::style()->objectName());
    if (!copy)
        return;
    QStyle *style = over(copy);
    style->setParent(root);
    for (QTabBar *bar : root->findChildren<QTabBar *>())
        bar->setStyle(style);
}
