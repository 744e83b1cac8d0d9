#include "ui/confronto/ComparisonChartsPage.h"

#include "ui/common/Controls.h"
#include "ui/common/Twips.h"
#include "ui/main/ComparisonGrid.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QHorizontalBarSeries>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedBarSeries>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <set>

namespace {

// The roster compared with in grey, the edited one in the orange of the main window's
// editable cells; a fall in red, a rise in green, as the list colours its differences.
const QColor OldColour(176, 176, 176);
const QColor SameColour(200, 200, 200);

// What the team chart needs around its bars (title, axis): with less room than that
// and a name's height for each team, it scrolls rather than squeeze the names.
constexpr int TeamChartFrame = 80;
// The pictures of an export.
constexpr int ImageWidth = 1200;
constexpr int ImageTeamRow = 22;
constexpr int ImageChangesHeight = 600;

// The texts the charts draw: the list's.
QFont chartFont()
{
    return QFont();
}

// The numbers are written as the user's language writes them: "1,3" in Italian.
QLocale numbersLocale()
{
    return QLocale(ComparisonChartsPage::tr("it_IT", "the locale of the charts' numbers"));
}

// A rating's name as the list's header shows it.
QString ratingCaption(const QString &rating)
{
    return QCoreApplication::translate("ListColumn", rating.toUtf8().constData());
}

// A change with its sign and one decimal, as the user reads it: "+1,3", "-0,5", "0,0".
QString signedChange(double change)
{
    const double shown = std::round(change * 10) / 10;
    const QString text = numbersLocale().toString(std::abs(shown), 'f', 1);
    if (shown > 0)
        return QLatin1Char('+') + text;
    return shown < 0 ? QLatin1Char('-') + text : text;
}

QString average(double value)
{
    return numbersLocale().toString(value, 'f', 1);
}

void colour(QBarSet *set, const QColor &c)
{
    set->setColor(c);
    set->setBorderColor(c.darker(140));
    set->setLabelColor(Qt::black);
}

std::unique_ptr<QChart> newChart(const QString &title)
{
    auto chart = std::make_unique<QChart>();
    chart->setTitle(title);
    QFont font = chart->titleFont();
    font.setBold(true);
    chart->setTitleFont(font);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setLocalizeNumbers(true);
    chart->setLocale(numbersLocale());
    chart->setBackgroundRoundness(0);
    // The room around the plot is the bars': the page has little height.
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->legend()->setAlignment(Qt::AlignTop);
    return chart;
}

QValueAxis *valueAxis(const QString &title, double low, double high, const QString &format)
{
    auto *axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setRange(low, high);
    axis->setLabelFormat(format);
    return axis;
}

// A text the chart draws beside a point of its series: a team's name, a bin's count.
struct ChartText
{
    QString text;
    QPointF value;           // in the series' values
    Qt::Alignment alignment; // the side of the point the text is on
};

// Draws the texts as items of the chart, kept beside their points whenever the plot
// moves. The category axis would cut a team's name to "..." unless every team had
// room for a line and the axis' padding besides, which thirty teams do not have.
void addTexts(QChart *chart, QAbstractSeries *series, const std::vector<ChartText> &texts,
              const QFont &font)
{
    std::vector<std::pair<QGraphicsSimpleTextItem *, ChartText>> items;
    for (const ChartText &t : texts) {
        auto *item = new QGraphicsSimpleTextItem(t.text, chart);
        item->setFont(font);
        items.emplace_back(item, t);
    }
    QObject::connect(chart, &QChart::plotAreaChanged, chart, [chart, series, items] {
        constexpr qreal Gap = 4;
        for (const auto &[item, t] : items) {
            const QPointF at = chart->mapToPosition(t.value, series);
            const QRectF box = item->boundingRect();
            qreal x = at.x() - box.width() / 2;
            qreal y = at.y() - box.height() / 2;
            if (t.alignment & Qt::AlignLeft)
                x = at.x() - Gap - box.width();
            if (t.alignment & Qt::AlignTop)
                y = at.y() - Gap / 2 - box.height();
            item->setPos(x, y);
        }
    });
}

// The team labels, bottom up, with the change of their average; a label twice (two
// teams without names) is told apart by the team's number.
QStringList teamLabels(const ComparisonCharts &charts)
{
    QStringList labels;
    std::set<QString> used;
    for (auto t = charts.teams.rbegin(); t != charts.teams.rend(); ++t) {
        QString label =
            t->label.isEmpty() ? ComparisonChartsPage::tr("Squadra %1").arg(t->team) : t->label;
        if (used.count(label) != 0)
            label += QStringLiteral(" [%1]").arg(t->team);
        used.insert(label);
        labels << QStringLiteral("%1 (%2)").arg(label, signedChange(t->change()));
    }
    return labels;
}

// "Media per squadra": the old and the new average of each team side by side, the
// largest rise on top. The bars start near the lowest average, so that a change of a
// point shows.
// The titles of the pictures also name the team entry, which the window shows above
// them; they are rich text.
QString titleOf(const QString &title, const QString &scope)
{
    return scope.isEmpty() ? title : title + QStringLiteral(": ") + scope.toHtmlEscaped();
}

std::unique_ptr<QChart> teamChart(const ComparisonCharts &charts, const QFont &font,
                                  const QString &scope = QString())
{
    // The legend in the title's line, which leaves a line more for the teams.
    const auto key = [](const QColor &c, const QString &text) {
        return QStringLiteral("<span style=\"color:%1\">&#9632;</span> %2").arg(c.name(), text);
    };
    auto chart =
        newChart(QStringLiteral("%1 &nbsp; <span style=\"font-weight:normal\">%2 &nbsp; %3</span>")
                     .arg(titleOf(ComparisonChartsPage::tr("Media per squadra"), scope),
                          key(OldColour, ComparisonChartsPage::tr("Vecchio")),
                          key(controls::editableColour(), ComparisonChartsPage::tr("Nuovo"))));
    chart->legend()->hide();
    auto *before = new QBarSet(ComparisonChartsPage::tr("Vecchio roster"));
    auto *after = new QBarSet(ComparisonChartsPage::tr("Nuovo roster"));
    colour(before, OldColour);
    colour(after, controls::editableColour());
    double low = std::numeric_limits<double>::max();
    double high = std::numeric_limits<double>::lowest();
    for (auto t = charts.teams.rbegin(); t != charts.teams.rend(); ++t) {
        *before << t->oldAverage;
        *after << t->newAverage;
        low = std::min({low, t->oldAverage, t->newAverage});
        high = std::max({high, t->oldAverage, t->newAverage});
    }
    if (charts.teams.empty()) {
        low = 0;
        high = 100;
    }
    auto *series = new QHorizontalBarSeries;
    series->append(before);
    series->append(after);
    // A few teams get bars of the thickness of many, not the plot's whole height.
    constexpr int Thick = 8;
    const auto count = static_cast<int>(charts.teams.size());
    series->setBarWidth(count >= Thick ? 0.8 : 0.8 * std::max(count, 2) / Thick);
    chart->addSeries(series);

    // The names in the chart's left margin, as wide as the longest.
    const QStringList labels = teamLabels(charts);
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString &label : labels)
        widest = std::max(widest, metrics.horizontalAdvance(label));
    // The names' title stands up on the left, as an axis' title does.
    QFont bold = font;
    bold.setBold(true);
    auto *title = new QGraphicsSimpleTextItem(
        ComparisonChartsPage::tr("Squadra (variazione della media)"), chart.get());
    title->setFont(bold);
    title->setRotation(-90);
    const int titleHeight = QFontMetrics(bold).height();
    QMargins margins = chart->margins();
    const int titleLeft = margins.left();
    margins.setLeft(margins.left() + titleHeight + 6 + widest + 8);
    chart->setMargins(margins);
    QObject::connect(
        chart.get(), &QChart::plotAreaChanged, chart.get(), [title, titleLeft](const QRectF &area) {
            // Turned, its width runs up from its place.
            title->setPos(titleLeft, area.center().y() + title->boundingRect().width() / 2);
        });
    auto *teams = new QBarCategoryAxis;
    for (int i = 0; i < labels.size(); ++i)
        teams->append(QString::number(i)); // one category a team; the names are drawn
    teams->setLabelsVisible(false);
    teams->setGridLineVisible(false);
    chart->addAxis(teams, Qt::AlignLeft);
    series->attachAxis(teams);
    double from = std::max(0.0, std::floor((low - 2) / 5) * 5);
    double to = std::max(from + 5, std::ceil((high + 1) / 5) * 5);
    // A line at every point over a narrow range, else at every fifth or tenth.
    const double step = to - from <= 10 ? 1 : to - from <= 30 ? 5 : 10;
    from = std::floor(from / step) * step;
    to = std::ceil(to / step) * step;
    QValueAxis *values =
        valueAxis(ComparisonChartsPage::tr("Media di %1").arg(ratingCaption(charts.rating)), from,
                  to, QStringLiteral("%.0f"));
    values->setTickCount(static_cast<int>(std::round((to - from) / step)) + 1);
    chart->addAxis(values, Qt::AlignBottom);
    series->attachAxis(values);

    std::vector<ChartText> texts;
    for (int i = 0; i < labels.size(); ++i)
        texts.push_back({labels[i], QPointF(from, i), Qt::AlignLeft | Qt::AlignVCenter});
    addTexts(chart.get(), series, texts, font);
    return chart;
}

// The histogram's places: the bins below and beyond the reach stand one place apart
// from the others, since they are open-ended, and so that their labels do not run
// into those of -10 and +10.
constexpr int ChangeSlots = ChangeHistogram::BinCount + 2;

int slotOfBin(int bin)
{
    if (bin == 0)
        return 0;
    return bin == ChangeHistogram::BinCount - 1 ? ChangeSlots - 1 : bin + 1;
}

// -1 for the places between.
int binOfSlot(int slot)
{
    if (slot == 0)
        return 0;
    if (slot == ChangeSlots - 1)
        return ChangeHistogram::BinCount - 1;
    return slot == 1 || slot == ChangeSlots - 2 ? -1 : slot - 1;
}

// "Distribuzione delle variazioni": how many players each change has, the falls red,
// the unchanged grey, the rises green, the count over each bar. A label under every
// fifth change, and "<" and ">" under the bins below -10 and beyond +10.
std::unique_ptr<QChart> changeChart(const ComparisonCharts &charts, const QFont &font,
                                    const QString &scope = QString())
{
    auto chart =
        newChart(titleOf(ComparisonChartsPage::tr("Distribuzione delle variazioni"), scope));
    auto *fall = new QBarSet(ComparisonChartsPage::tr("In calo"));
    auto *same = new QBarSet(ComparisonChartsPage::tr("Invariati"));
    auto *rise = new QBarSet(ComparisonChartsPage::tr("In crescita"));
    colour(fall, DifferenceColour(QStringLiteral("-1")));
    colour(same, SameColour);
    colour(rise, DifferenceColour(QStringLiteral("1")));
    int most = 0;
    std::vector<ChartText> counts;
    for (int slot = 0; slot < ChangeSlots; ++slot) {
        const int bin = binOfSlot(slot);
        const int n = bin < 0 ? 0 : charts.histogram.counts[static_cast<std::size_t>(bin)];
        const int sign = bin < 0 ? 0 : ChangeHistogram::binSign(bin);
        *fall << (sign < 0 ? n : 0);
        *same << (sign == 0 ? n : 0);
        *rise << (sign > 0 ? n : 0);
        most = std::max(most, n);
        if (n > 0)
            counts.push_back(
                {QString::number(n), QPointF(slot, n), Qt::AlignTop | Qt::AlignHCenter});
    }
    auto *series = new QStackedBarSeries;
    for (QBarSet *set : {fall, same, rise})
        series->append(set);
    series->setBarWidth(0.9);
    chart->addSeries(series);

    auto *changes = new QCategoryAxis;
    changes->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    changes->setRange(-0.5, ChangeSlots - 0.5);
    changes->setStartValue(-0.5);
    for (int bin = 0; bin < ChangeHistogram::BinCount; ++bin) {
        const int change = bin - ChangeHistogram::Reach - 1;
        // The labels are rich text: "<" would open a tag.
        if (change < -ChangeHistogram::Reach)
            changes->append(QStringLiteral("&lt;"), slotOfBin(bin));
        else if (change > ChangeHistogram::Reach)
            changes->append(QStringLiteral("&gt;"), slotOfBin(bin));
        else if (change % 5 == 0)
            changes->append(ChangeHistogram::binLabel(bin), slotOfBin(bin));
    }
    changes->setGridLineVisible(false);
    changes->setTitleText(ComparisonChartsPage::tr("Variazione di %1 (nuovo meno vecchio)")
                              .arg(ratingCaption(charts.rating)));
    chart->addAxis(changes, Qt::AlignBottom);
    series->attachAxis(changes);
    // Room over the tallest bar for its count.
    QValueAxis *players = valueAxis(ComparisonChartsPage::tr("Giocatori"), 0,
                                    std::max(4.0, most * 1.1), QStringLiteral("%.0f"));
    players->applyNiceNumbers();
    chart->addAxis(players, Qt::AlignLeft);
    series->attachAxis(players);
    // Smaller than the names, so that the counts of bins side by side stay apart.
    QFont small = font;
    small.setPointSizeF(font.pointSizeF() * 0.85);
    addTexts(chart.get(), series, counts, small);
    return chart;
}

QByteArray png(std::unique_ptr<QChart> made, QSize size)
{
    QGraphicsScene scene;
    QChart *chart = made.release();
    scene.addItem(chart); // the scene owns it now
    // A picture stands alone: room round it that the window's page has not.
    chart->setMargins(chart->margins() + QMargins(12, 12, 12, 12));
    chart->resize(size);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, QRectF(QPointF(0, 0), size), QRectF(QPointF(0, 0), size));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QChartView *chartView(QWidget *parent, const char *name)
{
    auto *view = new QChartView(parent);
    view->setObjectName(QLatin1String(name));
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

} // namespace

ComparisonChartsPage::ComparisonChartsPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pgGrafici"));
    // The team chart takes the page's whole height, for some thirty names; the rating,
    // the export and the count stand over the histogram.
    auto *columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 4, 0, 0);
    m_teamsArea = new QScrollArea(this);
    m_teamsArea->setObjectName(QStringLiteral("saMedie"));
    m_teamsArea->setWidgetResizable(true);
    m_teamsArea->setFrameShape(QFrame::NoFrame);
    m_teamsArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_teams = chartView(m_teamsArea, "chMedie");
    m_teamsArea->setWidget(m_teams);
    columns->addWidget(m_teamsArea, 11);

    auto *right = new QVBoxLayout;
    auto *controlsRow = new QHBoxLayout;
    QLabel *ratingCaption = controls::label(this, "lRating", tr("Rating"), QRect());
    m_rating = controls::comboBox(this, QStringLiteral("cbRating"), QRect());
    m_rating->setFixedSize(twipsSize(1800, 315));
    m_rating->setMaxVisibleItems(20);
    m_export = controls::dialogButton(this, "pEsportaGrafici", tr("Crea file PNG"), QRect());
    m_export->setFixedSize(twipsSize(1800, 420));
    controlsRow->addWidget(ratingCaption);
    controlsRow->addWidget(m_rating);
    controlsRow->addStretch(1);
    controlsRow->addWidget(m_export);
    right->addLayout(controlsRow);
    m_caption = controls::label(this, "lGrafici", QString(), QRect());
    m_caption->setWordWrap(true);
    right->addWidget(m_caption);
    m_changes = chartView(this, "chVariazioni");
    right->addWidget(m_changes, 1);
    columns->addLayout(right, 9);

    // A chart's scene answers the pointer's pause with its items' tips, which bars have
    // none of: the page answers with the bar's figures instead.
    m_teams->viewport()->installEventFilter(this);
    m_changes->viewport()->installEventFilter(this);
    connect(m_rating, &QComboBox::activated, this, &ComparisonChartsPage::ratingChosen);
    connect(m_export, &QPushButton::clicked, this, &ComparisonChartsPage::exportClicked);
    draw(ComparisonCharts{});
}

ComparisonChartsPage::~ComparisonChartsPage() = default;

void ComparisonChartsPage::setRatings(const ComparisonList &list)
{
    const QString chosen = m_rating->currentText();
    m_columns = chartColumns(list);
    m_rating->clear();
    for (int c : m_columns)
        m_rating->addItem(ratingCaption(list.columns()[static_cast<std::size_t>(c)].header));
    int entry = chosen.isEmpty() ? -1 : m_rating->findText(chosen);
    if (entry < 0) {
        const auto overall =
            std::find(m_columns.begin(), m_columns.end(), defaultChartColumn(list));
        entry = overall == m_columns.end() ? -1 : static_cast<int>(overall - m_columns.begin());
    }
    m_rating->setCurrentIndex(entry);
}

bool ComparisonChartsPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::eventFilter(watched, event);
    const QString &tip = watched == m_teams->viewport() ? m_teamsTip : m_changesTip;
    const auto *help = static_cast<QHelpEvent *>(event);
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), tip, static_cast<QWidget *>(watched));
    return true;
}

int ComparisonChartsPage::chosenColumn() const
{
    const int entry = m_rating->currentIndex();
    return entry < 0 ? -1 : m_columns[static_cast<std::size_t>(entry)];
}

void ComparisonChartsPage::draw(ComparisonCharts charts)
{
    m_charts = std::move(charts);
    m_teamsTip.clear();
    m_changesTip.clear();
    std::unique_ptr<QChart> teams = teamChart(m_charts, chartFont());
    // A click on either bar of a team, and its figures under the pointer.
    auto *series = static_cast<QHorizontalBarSeries *>(teams->series().front());
    const auto teamOf = [this](int index) -> const TeamAverage * {
        const auto count = static_cast<int>(m_charts.teams.size());
        return index >= 0 && index < count
                   ? &m_charts.teams[static_cast<std::size_t>(count - 1 - index)]
                   : nullptr;
    };
    connect(series, &QAbstractBarSeries::clicked, this, [this, teamOf](int index, QBarSet *) {
        if (const TeamAverage *t = teamOf(index))
            emit teamClicked(t->team);
    });
    connect(series, &QAbstractBarSeries::hovered, this,
            [this, teamOf](bool entered, int index, QBarSet *) {
                const TeamAverage *t = teamOf(index);
                m_teamsTip = !entered || !t
                                 ? QString()
                                 : tr("%1\nVecchio roster %2, nuovo roster %3 (%4)\n"
                                      "%n giocatori; un clic li mostra nell'elenco",
                                      nullptr, t->players)
                                       .arg(t->label, average(t->oldAverage),
                                            average(t->newAverage), signedChange(t->change()));
            });
    // The old charts go later: a click on one of them may be what draws anew.
    m_teams->chart()->deleteLater();
    m_teams->setChart(teams.release());
    m_teams->setMinimumHeight(TeamChartFrame + QFontMetrics(chartFont()).height() *
                                                   static_cast<int>(m_charts.teams.size()));

    std::unique_ptr<QChart> changes = changeChart(m_charts, chartFont());
    connect(static_cast<QStackedBarSeries *>(changes->series().front()),
            &QAbstractBarSeries::hovered, this, [this](bool entered, int slot, QBarSet *) {
                const int bin = binOfSlot(slot);
                if (!entered || bin < 0) {
                    m_changesTip.clear();
                    return;
                }
                const int change = bin - ChangeHistogram::Reach - 1;
                const QString which =
                    change < -ChangeHistogram::Reach  ? tr("sotto -%1").arg(ChangeHistogram::Reach)
                    : change > ChangeHistogram::Reach ? tr("oltre +%1").arg(ChangeHistogram::Reach)
                                                      : ChangeHistogram::binLabel(bin);
                m_changesTip = tr("Variazione %1: %n giocatori", nullptr,
                                  m_charts.histogram.counts[static_cast<std::size_t>(bin)])
                                   .arg(which);
            });
    m_changes->chart()->deleteLater();
    m_changes->setChart(changes.release());

    // Only drawn charts have players without an old record left out.
    QString caption;
    if (m_charts.column >= 0 && m_charts.withoutOldRecord > 0)
        caption = tr("%n giocatori confrontati; esclusi %1 senza vecchio record", nullptr,
                     m_charts.histogram.total())
                      .arg(m_charts.withoutOldRecord);
    else if (m_charts.column >= 0)
        caption = tr("%n giocatori confrontati", nullptr, m_charts.histogram.total());
    m_caption->setText(caption);
    m_export->setEnabled(m_charts.column >= 0);
}

QByteArray ComparisonChartsPage::teamsPng(const QString &scope) const
{
    const int teams = static_cast<int>(m_charts.teams.size());
    return png(
        teamChart(m_charts, chartFont(), scope),
        QSize(ImageWidth, std::max(ImageChangesHeight, TeamChartFrame + ImageTeamRow * teams)));
}

QByteArray ComparisonChartsPage::changesPng(const QString &scope) const
{
    return png(changeChart(m_charts, chartFont(), scope), QSize(ImageWidth, ImageChangesHeight));
}
