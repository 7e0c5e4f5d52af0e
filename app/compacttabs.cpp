#include "compacttabs.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>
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
};

} // namespace

void compacttabs::apply(QWidget *root)
{
    // A proxy owns its base style, so it gets a fresh copy of the one in use.
    auto *style = new CompactTabStyle(QStyleFactory::create(QApplication::style()->objectName()));
    style->setParent(root);
    for (QTabBar *bar : root->findChildren<QTabBar *>())
        bar->setStyle(style);
}
