// The catalogue's tables, its look-ups, the two page templates and the selection logic.

#include "catalog/selection.h"
#include "catalog/effect_catalog.h"
#include "support/test_util.h"

#include <QTest>
#include <climits>
#include <set>

using namespace vantrel;

// Checks the effect catalogue against fixed expectations: its seven categories and their titles,
// bounds-checked item look-up, the agreement between the item tables and the store inventory, the
// two page templates, and what selectEffect returns for each composition mode. Every test reads
// the catalogue through one shared reference, and selectEffect is called directly with a selector
// name and an index. Its SelectionOutcome is then compared with texts fetched separately through
// snippetText and templateText, so the selection logic is checked against the raw tables rather
// than against itself. Each data-driven test pairs a _data function that declares columns and rows
// with a body that fetches them under the same names.
class TestCatalog : public QObject {
    Q_OBJECT

private slots:
    void categories_data();
    void categories();
    void itemLookup_data();
    void itemLookup();
    void itemTablesHoldTogether();
    void namesKeepTheirQuotes();
    void storesHoldEveryElement();
    void standardTemplate();
    void bannerTemplate();
    void titleResets_data();
    void titleResets();
    void composition_data();
    void composition();
    void readyMadePageItems();
    void indexNamingNoItem_data();
    void indexNamingNoItem();
    void sameItemTwiceGivesTheSameOutcome();

private:
    // A const reference to the shared singleton, so the tests can call only its const members and
    // never change the tables they check.
    const EffectCatalog &catalog = EffectCatalog::instance();
};

void TestCatalog::categories_data()
{
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("designTitle");
    QTest::addColumn<QString>("resetTitle");
    QTest::addColumn<int>("count");
    // Each tag must begin with the category's position digit, because categories() parses
    // currentDataTag()[0] as the index; a tag starting with a letter would select the wrong entry
    // or one past the table.
    QTest::newRow("0 mouse") << "cb1"
                             << "鼠标特效"
                             << "鼠标特效" << 11;
    QTest::newRow("1 window") << "Combo2"
                              << "窗体特效"
                              << "窗体特效" << 21;
    QTest::newRow("2 text") << "Combo3"
                            << "文本特效"
                            << "文本特效" << 23;
    QTest::newRow("3 menu") << "Combo4"
                            << "菜单特效"
                            << "菜单特效" << 28;
    // Only this row and the next have a reset title that differs from the design title; the other
    // five use one text for both.
    QTest::newRow("4 picture: reset title differs") << "Combo5"
                                                    << "图片特效"
                                                    << "媒体图片声音特效" << 14;
    QTest::newRow("5 time: reset title differs") << "Combo6"
                                                 << "时间特效"
                                                 << "时间日期特效" << 13;
    QTest::newRow("6 other") << "Combo7"
                             << "其它特效"
                             << "其它特效" << 25;
}

void TestCatalog::categories()
{
    QFETCH(QString, selector);
    // For the tag "4 picture: reset title differs", '4' - '0' gives 4, the index into the
    // seven-entry table; only one digit is read, which is enough for positions 0 to 6.
    const int position = QTest::currentDataTag()[0] - '0';
    const auto cats = catalog.categories();
    QCOMPARE(cats.size(), std::size_t(7));
    const EffectCategory &c = cats[static_cast<std::size_t>(position)];
    QCOMPARE(qs(c.selector), selector);
    QCOMPARE(c.position, position);
    QFETCH(QString, designTitle);
    QFETCH(QString, resetTitle);
    QCOMPARE(qs(c.designTitle), designTitle);
    QCOMPARE(qs(c.resetTitle), resetTitle);
    QFETCH(int, count);
    QCOMPARE(int(c.items.size()), count);
    // Compared by address, so categoryOf must return the entry inside the same table that
    // categories() exposes, not an equal copy.
    QCOMPARE(catalog.categoryOf(c.selector), &c);
}

void TestCatalog::itemLookup_data()
{
    QTest::addColumn<QString>("selector");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expected"); // -1: no item
    // Rows come from the live catalogue, so the boundaries follow the tables: for Combo4 with 28
    // items, "last" asks for 27 and expects 27, while "count" asks for 28 and expects no item.
    for (const auto &c : EffectCatalog::instance().categories()) {
        const int n = int(c.items.size());
        // Built from data and size because a string_view need not end in a null, and addRow's %s
        // needs a terminated string.
        const QByteArray s(c.selector.data(), qsizetype(c.selector.size()));
        QTest::addRow("%s -1 (no current item)", s.data()) << qs(c.selector) << -1 << -1;
        // The int extremes sit beside the near misses, so the look-up must reject any negative and
        // any index at or past the count, not just -1.
        QTest::addRow("%s INT_MIN", s.data()) << qs(c.selector) << INT_MIN << -1;
        QTest::addRow("%s first", s.data()) << qs(c.selector) << 0 << 0;
        QTest::addRow("%s last", s.data()) << qs(c.selector) << n - 1 << n - 1;
        QTest::addRow("%s count", s.data()) << qs(c.selector) << n << -1;
        QTest::addRow("%s past count", s.data()) << qs(c.selector) << n + 7 << -1;
        QTest::addRow("%s INT_MAX", s.data()) << qs(c.selector) << INT_MAX << -1;
    }
}

void TestCatalog::itemLookup()
{
    QFETCH(QString, selector);
    QFETCH(int, index);
    QFETCH(int, expected);
    const EffectCategory *c = catalog.categoryOf(selector.toStdString());
    QVERIFY(c);
    // Returns null for any index outside 0 to count-1, otherwise a pointer into the category's own
    // items.
    const EffectItem *item = catalog.item(*c, index);
    if (expected < 0) {
        QVERIFY(!item);
    } else {
        QVERIFY(item);
        QCOMPARE(item->index, expected);
        // Address equality proves the look-up hands back the stored element itself.
        QCOMPARE(item, &c->items[std::size_t(expected)]);
    }
}

// Walks every item of every category once, checking its position, its mode against what it
// carries, the numbering of its snippet reference, and that the reference points at an existing
// store element used by no other item.
void TestCatalog::itemTablesHoldTogether()
{
    int total = 0;
    std::map<CompositionMode, int> modes;
    std::set<std::string> served;
    for (const auto &c : catalog.categories()) {
        for (std::size_t i = 0; i < c.items.size(); ++i) {
            const EffectItem &it = c.items[i];
            const QString where = qs(c.selector) + QLatin1Char(' ') + QString::number(i);
            ++total;
            ++modes[it.mode];
            QCOMPARE(it.index, int(i));
            QVERIFY2(!it.name.empty(), qPrintable(where));
            // An item carries a snippet exactly when it is not ExternalPage, and an external page
            // path exactly when it is.
            QCOMPARE(it.snippet.has_value(), it.mode != CompositionMode::ExternalPage);
            QCOMPARE(!it.externalPage.empty(), it.mode == CompositionMode::ExternalPage);
            if (!it.snippet)
                continue;
            const SnippetRef &r = *it.snippet;
            // Text1 elements are numbered by item index; a Text1 reference with no element is
            // allowed and skips this check.
            if (r.array == "Text1" && r.element)
                QVERIFY2(*r.element == it.index, qPrintable(where));
            // Text2 appears only in Combo4 and is offset by 17: item 24 refers to element 7, as
            // the Form3 check further down expects.
            if (r.array == "Text2") {
                QVERIFY2(c.selector == "Combo4", qPrintable(where));
                QVERIFY2(r.element && *r.element == it.index - 17, qPrintable(where));
            }
            // Every reference names an element of the inventory, and none serves two items.
            bool found = false;
            // A linear scan of every store for each reference; found only ever turns true, so a
            // later non-matching element cannot clear it.
            for (const auto &s : catalog.stores()) {
                if (s.name != r.store)
                    continue;
                for (const auto &e : s.elements)
                    found = found || (e.array == r.array && e.element == r.element);
            }
            QVERIFY2(found, qPrintable(where));
            // The key spells out store, array and element, with "single" for a reference that has
            // no element, so "Form3/Text1/single" and "Form3/Text2/7" stay distinct;
            // insert().second is false on a repeat.
            const std::string key = std::string(r.store) + "/" + std::string(r.array) + "/" +
                                    (r.element ? std::to_string(*r.element) : std::string("single"));
            QVERIFY2(served.insert(key).second, qPrintable(where));
        }
    }
    // The four mode counts, 119 + 1 + 12 + 3, add up to this total.
    QCOMPARE(total, 135);
    QCOMPARE(modes[CompositionMode::WithStandardTemplate], 119);
    QCOMPARE(modes[CompositionMode::WithBannerTemplate], 1);
    QCOMPARE(modes[CompositionMode::SnippetOnly], 12);
    QCOMPARE(modes[CompositionMode::ExternalPage], 3);

    const EffectCategory *pictures = catalog.categoryOf("Combo5");
    QCOMPARE(catalog.item(*pictures, 0)->mode, CompositionMode::WithBannerTemplate);
    // Indices 8 to 11 of Combo5 are not pinned here; only the first item uses the banner template.
    for (int i : {1, 2, 3, 4, 5, 6, 7, 12, 13})
        QCOMPARE(catalog.item(*pictures, i)->mode, CompositionMode::WithStandardTemplate);

    // Form14 is an array of one element; Form3's single Text1 is not part of its Text2 array.
    const EffectCategory *menus = catalog.categoryOf("Combo4");
    QCOMPARE(*catalog.item(*menus, 15)->snippet, (SnippetRef{"Form14", "Text1", 15}));
    QCOMPARE(*catalog.item(*menus, 16)->snippet, (SnippetRef{"Form3", "Text1", std::nullopt}));
    QCOMPARE(*catalog.item(*menus, 24)->snippet, (SnippetRef{"Form3", "Text2", 7}));
    // Same store, different modes.
    const EffectCategory *other = catalog.categoryOf("Combo7");
    QCOMPARE(catalog.item(*other, 22)->mode, CompositionMode::SnippetOnly);
    QCOMPARE(catalog.item(*other, 23)->mode, CompositionMode::SnippetOnly);
    QCOMPARE(catalog.item(*other, 24)->mode, CompositionMode::WithStandardTemplate);
}

void TestCatalog::namesKeepTheirQuotes()
{
    const EffectCategory *mouse = catalog.categoryOf("cb1");
    QCOMPARE(qs(catalog.item(*mouse, 0)->name), QStringLiteral("随机应变的鼠标\u201CNEW\u201D"));
    QCOMPARE(qs(catalog.item(*mouse, 3)->name), QStringLiteral("跟随鼠标的\"十字架\""));
    QCOMPARE(qs(catalog.item(*catalog.categoryOf("Combo5"), 5)->name), QStringLiteral("固定在左伤上角的图片"));
    QCOMPARE(qs(catalog.item(*catalog.categoryOf("Combo7"), 20)->name), QStringLiteral("Lights Out"));
}

void TestCatalog::storesHoldEveryElement()
{
    // Forty stores, of which the last two, Form50 and Form2, are left out of the element count and
    // the name check below.
    const auto stores = catalog.stores();
    QCOMPARE(stores.size(), std::size_t(40));
    QCOMPARE(qs(stores[38].name), QStringLiteral("Form50"));
    QCOMPARE(qs(stores[39].name), QStringLiteral("Form2"));
    int elements = 0;
    std::set<std::string_view> names;
    // Only the first 38 stores are summed; their 135 elements equal the 135 items counted in
    // itemTablesHoldTogether.
    for (std::size_t i = 0; i < 38; ++i) {
        elements += int(stores[i].elements.size());
        QVERIFY(names.insert(stores[i].name).second);
    }
    QCOMPARE(elements, 135);
    // The three elements that stand where the ready-made-page items are: empty, read by none.
    for (int k : {0, 1, 6})
        QCOMPARE(catalog.text("Form3", "Text2", k).size(), std::size_t(0));
    // An unknown store name yields an empty text rather than an error.
    QCOMPARE(catalog.text("Form99", "Text1", 1).size(), std::size_t(0));
}

void TestCatalog::standardTemplate()
{
    const QString t = qs(catalog.templateText(PageTemplate::Standard));
    QVERIFY(t.endsWith(QStringLiteral("\r\n")));
    QVERIFY(!t.contains(QLatin1Char('\t')));
    // Equal counts of CRLF, bare LF and bare CR mean every line break is CRLF with no stray CR or
    // LF.
    QCOMPARE(t.count(QStringLiteral("\r\n")), t.count(QLatin1Char('\n')));
    QCOMPARE(t.count(QStringLiteral("\r\n")), t.count(QLatin1Char('\r')));
    const QStringList l = crlfLines(t);
    QCOMPARE(l.size(), 37);
    QCOMPARE(l[0], QStringLiteral("<head>"));
    QCOMPARE(l[2], QStringLiteral("content=\"text/html; "));
    QCOMPARE(l[3], QStringLiteral("charset=gb2312\">"));
    QCOMPARE(l[5], QStringLiteral("<body background=\"bg0000000.gif\">  "));
    QCOMPARE(l[6], QStringLiteral(" "));
    QCOMPARE(l[7], QStringLiteral("      <div align=\"center\"><table "));
    // n is a 1-based line number, hence n - 1; the pair of checks demands exactly three trailing
    // spaces, no more.
    for (int n : {10, 11, 30, 31})
        QVERIFY2(l[n - 1].endsWith(QStringLiteral("   ")) && !l[n - 1].endsWith(QStringLiteral("    ")),
                 qPrintable(QString::number(n)));
    QCOMPARE(l[31], QStringLiteral("      </table> </div>  "));
    // Breaks inside words and the forum address belong to the text.
    QVERIFY(l[18].endsWith(QStringLiteral("自")) && l[19].startsWith(QStringLiteral("动生成")));
    QCOMPARE(l[20], QStringLiteral("href=\"http://www.vantrel.example/c"));
    QCOMPARE(l[21], QStringLiteral("gi-bin/lb5000/leoboard.cgi\">Vantrel论"));
    QCOMPARE(l[22], QStringLiteral("坛<br>"));
    QCOMPARE(l[26], QStringLiteral("href=\"mailto:studio@vantrel.example\">studio"));
    QCOMPARE(l[27], QStringLiteral("@vantrel.example</a></font></font>"));
    QCOMPARE(l[33], QStringLiteral("<!--本页面由Vantrel网页精品特效生"));
    QCOMPARE(l[34], QStringLiteral("成，如有问题请联系我："));
    QCOMPARE(l[36], QStringLiteral("vantrel@mail.example-->"));
    // Everything in it is GB2312.
    for (const QChar ch : t)
        QVERIFY(ch.unicode() < 0x80 || ch.script() == QChar::Script_Han || ch == QChar(0xFF1A) || ch == QChar(0xFF0C));
}

void TestCatalog::bannerTemplate()
{
    const QString b = qs(catalog.templateText(PageTemplate::Banner));
    const QStringList l = crlfLines(b);
    QCOMPARE(l.size(), 13);
    QVERIFY(b.endsWith(QStringLiteral("      </table> </div>  \r\n")));
    QVERIFY(!b.contains(QStringLiteral("<head>"), Qt::CaseInsensitive));
    QVERIFY(!b.contains(QStringLiteral("<body"), Qt::CaseInsensitive));
    QVERIFY(l[0].endsWith(QStringLiteral("height=\"170\">   ")));
    QCOMPARE(l[6], QStringLiteral("href=\"http://www.vantrel.example/cgi-bin/lb5000/leoboard.cgi\">Vantrel论坛<br>"));
    // The same block as lines 8 to 32 of the standard template, but for breaks and spaces.
    const QStringList s = crlfLines(qs(catalog.templateText(PageTemplate::Standard))).mid(7, 25);
    auto squeeze = [](QString x) { return x.remove(QLatin1Char(' ')); };
    QCOMPARE(squeeze(l.join(QString())), squeeze(s.join(QString())));
}

void TestCatalog::titleResets_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("titles"); // cb1 ... Combo7, "-" for the chosen one
    const QString m = "鼠标特效", w = "窗体特效", t = "文本特效", n = "菜单特效", p = "媒体图片声音特效",
                  d = "时间日期特效", o = "其它特效";
    QTest::newRow("cb1") << "cb1" << QStringList{"-", w, t, n, p, d, o};
    QTest::newRow("Combo2") << "Combo2" << QStringList{m, "-", t, n, p, d, o};
    QTest::newRow("Combo3") << "Combo3" << QStringList{m, w, "-", n, p, d, o};
    QTest::newRow("Combo4") << "Combo4" << QStringList{m, w, t, "-", p, d, o};
    QTest::newRow("Combo5") << "Combo5" << QStringList{m, w, t, n, "-", d, o};
    QTest::newRow("Combo6") << "Combo6" << QStringList{m, w, t, n, p, "-", o};
    // The one row that breaks the pattern: with Combo7 chosen, Combo6 gets its design title rather
    // than the reset title every other row gives it.
    QTest::newRow("Combo7: time gets its opening title") << "Combo7" << QStringList{m, w, t, n, p, "时间特效", "-"};
}

void TestCatalog::titleResets()
{
    QFETCH(QString, chosen);
    QFETCH(QStringList, titles);
    const QStringList selectors{"cb1", "Combo2", "Combo3", "Combo4", "Combo5", "Combo6", "Combo7"};
    // Whether or not an item is found, the titles are the same.
    for (int index : {0, -1, 999}) {
        const SelectionOutcome o = selectEffect(chosen.toStdString(), index);
        QCOMPARE(o.titleResets.size(), std::size_t(6));
        QStringList got(7, QStringLiteral("-"));
        for (const auto &r : o.titleResets)
            got[selectors.indexOf(qs(r.selector))] = qs(r.title);
        QCOMPARE(got, titles);
    }
}

void TestCatalog::composition_data()
{
    QTest::addColumn<QString>("selector");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("templ"); // 0 none, 1 standard, 2 banner
    QTest::newRow("Combo5 0: banner-only template") << "Combo5" << 0 << 2;
    QTest::newRow("Combo5 1: standard template") << "Combo5" << 1 << 1;
    QTest::newRow("Combo7 22: the text alone") << "Combo7" << 22 << 0;
    QTest::newRow("Combo7 24: a page text, then the standard template") << "Combo7" << 24 << 1;
    QTest::newRow("Combo2 15: given text, standard template") << "Combo2" << 15 << 1;
    QTest::newRow("Combo4 16: the longest text") << "Combo4" << 16 << 1;
}

void TestCatalog::composition()
{
    QFETCH(QString, selector);
    QFETCH(int, index);
    QFETCH(int, templ);
    const EffectItem *item = catalog.item(*catalog.categoryOf(selector.toStdString()), index);
    // Dereferences the snippet unchecked, so only items with a snippet may be listed in
    // composition_data.
    const std::string_view text = catalog.snippetText(*item->snippet);
    const SelectionOutcome o = selectEffect(selector.toStdString(), index);
    QVERIFY(o.codeText && o.previewPage);
    QVERIFY(o.externalPage.empty());
    QCOMPARE(*o.codeText, std::string(text));
    // With templ 0 the tail is an empty view, so the preview page must equal the code text
    // exactly.
    const std::string_view tail = templ == 0   ? std::string_view()
                                  : templ == 1 ? catalog.templateText(PageTemplate::Standard)
                                               : catalog.templateText(PageTemplate::Banner);
    // A plain join: nothing between, nothing trimmed.
    QCOMPARE(o.previewPage->size(), text.size() + tail.size());
    QCOMPARE(*o.previewPage, std::string(text) + std::string(tail));
    // The standard template opens with "<head>" and a CRLF, eight characters, which must follow
    // the snippet directly.
    if (templ == 1 && !text.empty())
        QVERIFY(o.previewPage->substr(text.size(), 8) == "<head>\r\n");
}

void TestCatalog::readyMadePageItems()
{
    const std::pair<int, const char *> pages[] = {
        {17, "by\\QQ菜单.htm"}, {18, "by\\Windows菜单.htm"}, {23, "by\\微软菜单.htm"}};
    for (const auto &[index, page] : pages) {
        const SelectionOutcome o = selectEffect("Combo4", index);
        // A ready-made page gives the notice as code text and a preview page that is present but
        // empty, unlike an index with no item, where both are absent.
        QCOMPARE(o.codeText, std::optional<std::string>(std::string(TooMuchCodeNotice)));
        QCOMPARE(o.previewPage, std::optional<std::string>(std::string()));
        QCOMPARE(o.externalPage, std::string(page));
        QVERIFY(!catalog.item(*catalog.categoryOf("Combo4"), index)->snippet);
    }
    // Measured in UTF-16 code units after conversion.
    QCOMPARE(qs(TooMuchCodeNotice).size(), 17);
    // The next ordinary item makes the page non-empty again.
    QVERIFY(!selectEffect("Combo7", 24).previewPage->empty());
}

void TestCatalog::indexNamingNoItem_data()
{
    QTest::addColumn<QString>("selector");
    QTest::addColumn<int>("index");
    QTest::newRow("-1") << "cb1" << -1;
    // Combo4 holds 28 items, so 28 is the first index with none.
    QTest::newRow("item count") << "Combo4" << 28;
    QTest::newRow("far past") << "Combo7" << 1000;
}

void TestCatalog::indexNamingNoItem()
{
    QFETCH(QString, selector);
    QFETCH(int, index);
    // With no item the titles are still reset, but code text and preview are absent and no
    // external page is named.
    const SelectionOutcome o = selectEffect(selector.toStdString(), index);
    QCOMPARE(o.titleResets.size(), std::size_t(6));
    QVERIFY(!o.codeText);
    QVERIFY(!o.previewPage);
    QVERIFY(o.externalPage.empty());
}

void TestCatalog::sameItemTwiceGivesTheSameOutcome()
{
    // Two calls with the same arguments must agree, so selectEffect's result may not depend on
    // what an earlier call left behind.
    const SelectionOutcome a = selectEffect("Combo2", 15);
    const SelectionOutcome b = selectEffect("Combo2", 15);
    QCOMPARE(a.codeText, b.codeText);
    QCOMPARE(a.previewPage, b.previewPage);
    QVERIFY(a.titleResets == b.titleResets);
}

QTEST_APPLESS_MAIN(TestCatalog)
#include "tst_catalog.moc"
