// The effect catalogue: seven categories, their 135 items and where each item's text is kept.
// Names and titles are UTF-8; they are what the selectors show, character for character.
#include "catalog/catalog_data.h"

namespace vantrel::data {

using enum CompositionMode;

namespace {

// Each item gives its name, its list index, how its page is composed, where its code text is kept,
// and a file path for a page shipped whole. The list index equals the item's position in its
// table, which is the position EffectCatalog::item indexes by. Here the first five items read
// elements 0-4 of Form51's Text1 and the rest read elements 5-10 of Form5. So each element number
// equals the list index, and item 7's key is "Form5/Text1-7".
constexpr EffectItem Cb1Items[] = {
    {"随机应变的鼠标“NEW”", 0, WithStandardTemplate, SnippetRef{"Form51", "Text1", 0}, {}},
    {"不同样式的鼠标指针", 1, WithStandardTemplate, SnippetRef{"Form51", "Text1", 1}, {}},
    {"又一种鼠标特效", 2, WithStandardTemplate, SnippetRef{"Form51", "Text1", 2}, {}},
    {"跟随鼠标的\"十字架\"", 3, WithStandardTemplate, SnippetRef{"Form51", "Text1", 3}, {}},
    {"围绕鼠标的光环", 4, WithStandardTemplate, SnippetRef{"Form51", "Text1", 4}, {}},
    {"跟随鼠标的光束", 5, WithStandardTemplate, SnippetRef{"Form5", "Text1", 5}, {}},
    {"跟随鼠标的文字", 6, WithStandardTemplate, SnippetRef{"Form5", "Text1", 6}, {}},
    {"跟随鼠标的*", 7, WithStandardTemplate, SnippetRef{"Form5", "Text1", 7}, {}},
    {"鼠标右键弹出收藏夹", 8, WithStandardTemplate, SnippetRef{"Form5", "Text1", 8}, {}},
    {"鼠标右键的隐屏（可以破解）", 9, WithStandardTemplate, SnippetRef{"Form5", "Text1", 9}, {}},
    {"鼠标右键的隐屏（不可以破解）", 10, WithStandardTemplate, SnippetRef{"Form5", "Text1", 10}, {}},
};

// Elements 0-19 are spread over Form52, Form6, Form7 and Form8, five to a store, again matching
// the list index. The last item has no element: it reads the whole text keyed "Form33/Text1".
// Element numbering restarts in each category, so only the store name tells "Form52/Text1-0" from
// "Form51/Text1-0".
constexpr EffectItem Combo2Items[] = {
    {"更好的弹出窗口", 0, WithStandardTemplate, SnippetRef{"Form52", "Text1", 0}, {}},
    {"很酷的公告窗口", 1, WithStandardTemplate, SnippetRef{"Form52", "Text1", 1}, {}},
    {"定时关闭窗口", 2, WithStandardTemplate, SnippetRef{"Form52", "Text1", 2}, {}},
    {"改变收藏夹图标", 3, WithStandardTemplate, SnippetRef{"Form52", "Text1", 3}, {}},
    {"改变IE滚动条样式", 4, WithStandardTemplate, SnippetRef{"Form52", "Text1", 4}, {}},
    {"固定不动的网页背景", 5, WithStandardTemplate, SnippetRef{"Form6", "Text1", 5}, {}},
    {"点击按钮保存页面", 6, WithStandardTemplate, SnippetRef{"Form6", "Text1", 6}, {}},
    {"隐屏IE滚动条", 7, WithStandardTemplate, SnippetRef{"Form6", "Text1", 7}, {}},
    {"将站点加入收藏夹", 8, WithStandardTemplate, SnippetRef{"Form6", "Text1", 8}, {}},
    {"将站点设为首页", 9, WithStandardTemplate, SnippetRef{"Form6", "Text1", 9}, {}},
    {"单击新开一个窗口", 10, WithStandardTemplate, SnippetRef{"Form7", "Text1", 10}, {}},
    {"窗口状态栏中的跑马灯", 11, WithStandardTemplate, SnippetRef{"Form7", "Text1", 11}, {}},
    {"窗口标题栏中的跑马灯", 12, WithStandardTemplate, SnippetRef{"Form7", "Text1", 12}, {}},
    {"窗口自动滚屏", 13, WithStandardTemplate, SnippetRef{"Form7", "Text1", 13}, {}},
    {"自动弹出设置规格的新窗体", 14, WithStandardTemplate, SnippetRef{"Form7", "Text1", 14}, {}},
    {"关闭窗口的按钮", 15, WithStandardTemplate, SnippetRef{"Form8", "Text1", 15}, {}},
    {"按钮控制窗口的前进与后退", 16, WithStandardTemplate, SnippetRef{"Form8", "Text1", 16}, {}},
    {"全屏显示窗口", 17, WithStandardTemplate, SnippetRef{"Form8", "Text1", 17}, {}},
    {"双击窗口滚屏", 18, WithStandardTemplate, SnippetRef{"Form8", "Text1", 18}, {}},
    {"窗口的跳转（适用于IE和NS）", 19, WithStandardTemplate, SnippetRef{"Form8", "Text1", 19}, {}},
    {"动态状态栏说明", 20, WithStandardTemplate, SnippetRef{"Form33", "Text1", std::nullopt}, {}},
};

// Elements 0-19 lie in Form53, Form9, Form10 and Form11, five in each. The last three items each
// read a whole text from a store of their own: Form29, Form31 and Form32.
constexpr EffectItem Combo3Items[] = {
    {"打字效果文字", 0, WithStandardTemplate, SnippetRef{"Form53", "Text1", 0}, {}},
    {"链接的雾化效果", 1, WithStandardTemplate, SnippetRef{"Form53", "Text1", 1}, {}},
    {"更cool的链接提示", 2, WithStandardTemplate, SnippetRef{"Form53", "Text1", 2}, {}},
    {"闪烁的文字边框", 3, WithStandardTemplate, SnippetRef{"Form53", "Text1", 3}, {}},
    {"链接提示", 4, WithStandardTemplate, SnippetRef{"Form53", "Text1", 4}, {}},
    {"会缩小放大的文字", 5, WithStandardTemplate, SnippetRef{"Form9", "Text1", 5}, {}},
    {"可以拖动的文字", 6, WithStandardTemplate, SnippetRef{"Form9", "Text1", 6}, {}},
    {"随机提示的效果", 7, WithStandardTemplate, SnippetRef{"Form9", "Text1", 7}, {}},
    {"梦幻色彩文字", 8, WithStandardTemplate, SnippetRef{"Form9", "Text1", 8}, {}},
    {"荧光字体特殊效果", 9, WithStandardTemplate, SnippetRef{"Form9", "Text1", 9}, {}},
    {"每日自动更新信息", 10, WithStandardTemplate, SnippetRef{"Form10", "Text1", 10}, {}},
    {"上下移动的文字", 11, WithStandardTemplate, SnippetRef{"Form10", "Text1", 11}, {}},
    {"炽热文字效果", 12, WithStandardTemplate, SnippetRef{"Form10", "Text1", 12}, {}},
    {"颜色递变特效", 13, WithStandardTemplate, SnippetRef{"Form10", "Text1", 13}, {}},
    {"FLASH字特效", 14, WithStandardTemplate, SnippetRef{"Form10", "Text1", 14}, {}},
    {"够cool的阴影文字效果", 15, WithStandardTemplate, SnippetRef{"Form11", "Text1", 15}, {}},
    {"颜色转换效果", 16, WithStandardTemplate, SnippetRef{"Form11", "Text1", 16}, {}},
    {"波浪文字", 17, WithStandardTemplate, SnippetRef{"Form11", "Text1", 17}, {}},
    {"按钮阅读跑马信息", 18, WithStandardTemplate, SnippetRef{"Form11", "Text1", 18}, {}},
    {"又一个文字跑马效果", 19, WithStandardTemplate, SnippetRef{"Form11", "Text1", 19}, {}},
    {"动态导航", 20, WithStandardTemplate, SnippetRef{"Form29", "Text1", std::nullopt}, {}},
    {"文字动态导航", 21, WithStandardTemplate, SnippetRef{"Form31", "Text1", std::nullopt}, {}},
    {"水波文字", 22, WithStandardTemplate, SnippetRef{"Form32", "Text1", std::nullopt}, {}},
};

// This table mixes three composition modes. The three ExternalPage items carry no SnippetRef, only
// a relative path with backslash separators; EffectSearch gives them empty code, so only their
// name or pinyin can find them. The SnippetOnly items read array Text2, whose element numbers do
// not follow the list index: item 19 reads "Form15/Text2-2". Form3 serves item 16 as a whole Text1
// and items 24 and 25 as Text2 elements 7 and 8.
constexpr EffectItem Combo4Items[] = {
    {"普通下拉菜单", 0, WithStandardTemplate, SnippetRef{"Form54", "Text1", 0}, {}},
    {"导航菜单大派送", 1, WithStandardTemplate, SnippetRef{"Form54", "Text1", 1}, {}},
    {"非常棒的导航菜单", 2, WithStandardTemplate, SnippetRef{"Form54", "Text1", 2}, {}},
    {"纵向推拉门菜单", 3, WithStandardTemplate, SnippetRef{"Form54", "Text1", 3}, {}},
    {"非常精致的快捷菜单", 4, WithStandardTemplate, SnippetRef{"Form54", "Text1", 4}, {}},
    {"非常精美的按纽式菜单", 5, WithStandardTemplate, SnippetRef{"Form12", "Text1", 5}, {}},
    {"软件式弹出菜单", 6, WithStandardTemplate, SnippetRef{"Form12", "Text1", 6}, {}},
    {"双向关联菜单", 7, WithStandardTemplate, SnippetRef{"Form12", "Text1", 7}, {}},
    {"下拉菜单选择", 8, WithStandardTemplate, SnippetRef{"Form12", "Text1", 8}, {}},
    {"滚动菜单特效", 9, WithStandardTemplate, SnippetRef{"Form12", "Text1", 9}, {}},
    {"浮到底层的菜单", 10, WithStandardTemplate, SnippetRef{"Form13", "Text1", 10}, {}},
    {"右键弹出窗口（cool）", 11, WithStandardTemplate, SnippetRef{"Form13", "Text1", 11}, {}},
    {"渐显菜单效果", 12, WithStandardTemplate, SnippetRef{"Form13", "Text1", 12}, {}},
    {"横向推拉窗口", 13, WithStandardTemplate, SnippetRef{"Form13", "Text1", 13}, {}},
    {"显示边框的菜单", 14, WithStandardTemplate, SnippetRef{"Form13", "Text1", 14}, {}},
    {"定时出现的菜单", 15, WithStandardTemplate, SnippetRef{"Form14", "Text1", 15}, {}},
    {"顶层软件菜单", 16, WithStandardTemplate, SnippetRef{"Form3", "Text1", std::nullopt}, {}},
    {"QQ菜单", 17, ExternalPage, std::nullopt, "by\\QQ菜单.htm"},
    {"Windows菜单", 18, ExternalPage, std::nullopt, "by\\Windows菜单.htm"},
    {"彩色链接显", 19, SnippetOnly, SnippetRef{"Form15", "Text2", 2}, {}},
    {"各种用途的按钮", 20, SnippetOnly, SnippetRef{"Form24", "Text2", 3}, {}},
    {"滚动注释链接COOL", 21, SnippetOnly, SnippetRef{"Form24", "Text2", 4}, {}},
    {"梦幻菜单", 22, SnippetOnly, SnippetRef{"Form25", "Text2", 5}, {}},
    {"微软菜单", 23, ExternalPage, std::nullopt, "by\\微软菜单.htm"},
    {"下拉打开定制窗口", 24, SnippetOnly, SnippetRef{"Form3", "Text2", 7}, {}},
    {"智能下拉选择", 25, SnippetOnly, SnippetRef{"Form3", "Text2", 8}, {}},
    {"层释菜单", 26, WithStandardTemplate, SnippetRef{"Form26", "Text1", std::nullopt}, {}},
    {"翻滚导航", 27, WithStandardTemplate, SnippetRef{"Form27", "Text1", std::nullopt}, {}},
};

// The first item is the only one in the catalogue composed WithBannerTemplate. Elements 0-11 are
// in Form55, Form16 and Form17. This includes SnippetOnly items 8 to 11, which still read Text1
// elements numbered by list index. Items 12 and 13 read whole texts from Form28 and Form30.
constexpr EffectItem Combo5Items[] = {
    {"雪景特效背景", 0, WithBannerTemplate, SnippetRef{"Form55", "Text1", 0}, {}},
    {"随意拖动的图片", 1, WithStandardTemplate, SnippetRef{"Form55", "Text1", 1}, {}},
    {"随意飘动的图片", 2, WithStandardTemplate, SnippetRef{"Form55", "Text1", 2}, {}},
    {"左右飘动的图片", 3, WithStandardTemplate, SnippetRef{"Form55", "Text1", 3}, {}},
    {"多图渐显效果", 4, WithStandardTemplate, SnippetRef{"Form55", "Text1", 4}, {}},
    {"固定在左伤上角的图片", 5, WithStandardTemplate, SnippetRef{"Form16", "Text1", 5}, {}},
    {"网页背景音乐播放器", 6, WithStandardTemplate, SnippetRef{"Form16", "Text1", 6}, {}},
    {"非常好的图片效果", 7, WithStandardTemplate, SnippetRef{"Form16", "Text1", 7}, {}},
    {"随机显示图片", 8, SnippetOnly, SnippetRef{"Form16", "Text1", 8}, {}},
    {"图片翻滚导航", 9, SnippetOnly, SnippetRef{"Form16", "Text1", 9}, {}},
    {"图片感应鼠标", 10, SnippetOnly, SnippetRef{"Form17", "Text1", 10}, {}},
    {"很好的动画效果", 11, SnippetOnly, SnippetRef{"Form17", "Text1", 11}, {}},
    {"图片代替按钮", 12, WithStandardTemplate, SnippetRef{"Form28", "Text1", std::nullopt}, {}},
    {"图片层释", 13, WithStandardTemplate, SnippetRef{"Form30", "Text1", std::nullopt}, {}},
};

// Every item here is WithStandardTemplate, with its element equal to its list index, across
// Form56, Form18 and Form19 (five, five and three).
constexpr EffectItem Combo6Items[] = {
    {"自动记录网站更新日期", 0, WithStandardTemplate, SnippetRef{"Form56", "Text1", 0}, {}},
    {"中文式日期显示", 1, WithStandardTemplate, SnippetRef{"Form56", "Text1", 1}, {}},
    {"在网页标题栏显示日期时间", 2, WithStandardTemplate, SnippetRef{"Form56", "Text1", 2}, {}},
    {"带开关的时钟", 3, WithStandardTemplate, SnippetRef{"Form56", "Text1", 3}, {}},
    {"节日提示特效", 4, WithStandardTemplate, SnippetRef{"Form56", "Text1", 4}, {}},
    {"倒计时特效", 5, WithStandardTemplate, SnippetRef{"Form18", "Text1", 5}, {}},
    {"带倒影的时间特效", 6, WithStandardTemplate, SnippetRef{"Form18", "Text1", 6}, {}},
    {"当前的时间特效", 7, WithStandardTemplate, SnippetRef{"Form18", "Text1", 7}, {}},
    {"分时问候", 8, WithStandardTemplate, SnippetRef{"Form18", "Text1", 8}, {}},
    {"显示页面停留时间", 9, WithStandardTemplate, SnippetRef{"Form18", "Text1", 9}, {}},
    {"显示上下午时间", 10, WithStandardTemplate, SnippetRef{"Form19", "Text1", 10}, {}},
    {"万年历", 11, WithStandardTemplate, SnippetRef{"Form19", "Text1", 11}, {}},
    {"日期、星期、时间", 12, WithStandardTemplate, SnippetRef{"Form19", "Text1", 12}, {}},
};

// Elements 0-24 run through Form57, Form22, Form23, Form4, Form20 and Form21 (five, five, two,
// five, five and three). Items 22 and 23 are SnippetOnly yet still read Text1 elements numbered by
// list index.
constexpr EffectItem Combo7Items[] = {
    {"预选下载指定图片", 0, WithStandardTemplate, SnippetRef{"Form57", "Text1", 0}, {}},
    {"防止网页被引用", 1, WithStandardTemplate, SnippetRef{"Form57", "Text1", 1}, {}},
    {"防止e-mail被抓取", 2, WithStandardTemplate, SnippetRef{"Form57", "Text1", 2}, {}},
    {"超级搜索引擎", 3, WithStandardTemplate, SnippetRef{"Form57", "Text1", 3}, {}},
    {"点击广告才能进去（慎用）", 4, WithStandardTemplate, SnippetRef{"Form57", "Text1", 4}, {}},
    {"检测浏览器版本", 5, WithStandardTemplate, SnippetRef{"Form22", "Text1", 5}, {}},
    {"简单网页密码验证", 6, WithStandardTemplate, SnippetRef{"Form22", "Text1", 6}, {}},
    {"进入页面自动投票", 7, WithStandardTemplate, SnippetRef{"Form22", "Text1", 7}, {}},
    {"让表格有个标题", 8, WithStandardTemplate, SnippetRef{"Form22", "Text1", 8}, {}},
    {"自动选择镜像", 9, WithStandardTemplate, SnippetRef{"Form22", "Text1", 9}, {}},
    {"友情链界表单验证", 10, WithStandardTemplate, SnippetRef{"Form23", "Text1", 10}, {}},
    {"模拟格式硬盘", 11, WithStandardTemplate, SnippetRef{"Form23", "Text1", 11}, {}},
    {"整人专家", 12, WithStandardTemplate, SnippetRef{"Form4", "Text1", 12}, {}},
    {"单人TICTOCTAC", 13, WithStandardTemplate, SnippetRef{"Form4", "Text1", 13}, {}},
    {"双人TICTOCTAC", 14, WithStandardTemplate, SnippetRef{"Form4", "Text1", 14}, {}},
    {"在线智力测验", 15, WithStandardTemplate, SnippetRef{"Form4", "Text1", 15}, {}},
    {"21点", 16, WithStandardTemplate, SnippetRef{"Form4", "Text1", 16}, {}},
    {"排列字母", 17, WithStandardTemplate, SnippetRef{"Form20", "Text1", 17}, {}},
    {"Dots", 18, WithStandardTemplate, SnippetRef{"Form20", "Text1", 18}, {}},
    {"迷宫组曲", 19, WithStandardTemplate, SnippetRef{"Form20", "Text1", 19}, {}},
    {"Lights Out", 20, WithStandardTemplate, SnippetRef{"Form20", "Text1", 20}, {}},
    {"记录来客名字", 21, WithStandardTemplate, SnippetRef{"Form20", "Text1", 21}, {}},
    {"背景颜色自选", 22, SnippetOnly, SnippetRef{"Form21", "Text1", 22}, {}},
    {"背景闪烁", 23, SnippetOnly, SnippetRef{"Form21", "Text1", 23}, {}},
    {"查看源码", 24, WithStandardTemplate, SnippetRef{"Form21", "Text1", 24}, {}},
};

} // namespace

// Categories are in display order, and the pinyin table's entries follow them item by item.
// EffectSearch throws at construction if the item total here differs from the table's count.
// Adding or removing an item therefore means making the pinyin table again. Reordering or renaming
// needs it too, though only a change in count is caught. Each category gives the selector that
// categoryOf compares against, its index (equal to its position), two names, and its item table.
// The two names differ only in the fifth and sixth categories.
const std::array<EffectCategory, 7> Categories = {{
    {"cb1", 0, "鼠标特效", "鼠标特效", Cb1Items},
    {"Combo2", 1, "窗体特效", "窗体特效", Combo2Items},
    {"Combo3", 2, "文本特效", "文本特效", Combo3Items},
    {"Combo4", 3, "菜单特效", "菜单特效", Combo4Items},
    {"Combo5", 4, "图片特效", "媒体图片声音特效", Combo5Items},
    {"Combo6", 5, "时间特效", "时间日期特效", Combo6Items},
    {"Combo7", 6, "其它特效", "其它特效", Combo7Items},
}};

namespace {

// These lists give what each store holds as (array, element) pairs. Each pair together with the
// store's name forms one text's key, so Form51 holds "Form51/Text1-0" through "Form51/Text1-4".
// The element numbers are the ones the item tables' SnippetRefs use.
constexpr SnippetElement Form51Elements[] = {{"Text1", 0}, {"Text1", 1}, {"Text1", 2}, {"Text1", 3}, {"Text1", 4}};
// Form5 continues Form51's numbering from 5 to 10. It is the only store listing six elements.
constexpr SnippetElement Form5Elements[] = {{"Text1", 5}, {"Text1", 6}, {"Text1", 7}, {"Text1", 8}, {"Text1", 9}, {"Text1", 10}};
constexpr SnippetElement Form52Elements[] = {{"Text1", 0}, {"Text1", 1}, {"Text1", 2}, {"Text1", 3}, {"Text1", 4}};
constexpr SnippetElement Form6Elements[] = {{"Text1", 5}, {"Text1", 6}, {"Text1", 7}, {"Text1", 8}, {"Text1", 9}};
constexpr SnippetElement Form7Elements[] = {{"Text1", 10}, {"Text1", 11}, {"Text1", 12}, {"Text1", 13}, {"Text1", 14}};
constexpr SnippetElement Form8Elements[] = {{"Text1", 15}, {"Text1", 16}, {"Text1", 17}, {"Text1", 18}, {"Text1", 19}};
// A nullopt element stands for a text keyed without a suffix, such as "Form33/Text1". Most stores
// with one list it alone; Form3 also lists Text2 elements.
constexpr SnippetElement Form33Elements[] = {{"Text1", std::nullopt}};
constexpr SnippetElement Form53Elements[] = {{"Text1", 0}, {"Text1", 1}, {"Text1", 2}, {"Text1", 3}, {"Text1", 4}};
constexpr SnippetElement Form9Elements[] = {{"Text1", 5}, {"Text1", 6}, {"Text1", 7}, {"Text1", 8}, {"Text1", 9}};
constexpr SnippetElement Form10Elements[] = {{"Text1", 10}, {"Text1", 11}, {"Text1", 12}, {"Text1", 13}, {"Text1", 14}};
constexpr SnippetElement Form11Elements[] = {{"Text1", 15}, {"Text1", 16}, {"Text1", 17}, {"Text1", 18}, {"Text1", 19}};
constexpr SnippetElement Form29Elements[] = {{"Text1", std::nullopt}};
constexpr SnippetElement Form31Elements[] = {{"Text1", std::nullopt}};
constexpr SnippetElement Form32Elements[] = {{"Text1", std::nullopt}};
constexpr SnippetElement Form54Elements[] = {{"Text1", 0}, {"Text1", 1}, {"Text1", 2}, {"Text1", 3}, {"Text1", 4}};
constexpr SnippetElement Form12Elements[] = {{"Text1", 5}, {"Text1", 6}, {"Text1", 7}, {"Text1", 8}, {"Text1", 9}};
constexpr SnippetElement Form13Elements[] = {{"Text1", 10}, {"Text1", 11}, {"Text1", 12}, {"Text1", 13}, {"Text1", 14}};
// Form14 holds a single element, 15, which is the last numbered Text1 item of the fourth category.
constexpr SnippetElement Form14Elements[] = {{"Text1", 15}};
// Form3 is the one store holding two arrays: a whole Text1 and five Text2 elements.
constexpr SnippetElement Form3Elements[] = {{"Text1", std::nullopt}, {"Text2", 0}, {"Text2", 1}, {"Text2", 6}, {"Text2", 7}, {"Text2", 8}};
// Text2 numbers 0 to 8 are shared out over Form3, Form15, Form24 and Form25, with each number in
// exactly one store.
constexpr SnippetElement Form15Elements[] = {{"Text2", 2}};
constexpr SnippetElement Form24Elements[] = {{"Text2", 3}, {"Text2", 4}};
constexpr SnippetElement Form25Elements[] = {{"Text2", 5}};
constexpr SnippetElement Form26Elements[] = {{"Text1", std::nullopt}};
constexpr SnippetElement Form27Elements[] = {{"Text1", std::nullopt}};
constexpr SnippetElement Form55Elements[] = {{"Text1", 0}, {"Text1", 1}, {"Text1", 2}, {"Text1", 3}, {"Text1", 4}};
constexpr SnippetElement Form16Elements[] = {{"Text1", 5}, {"Text1", 6}, {"Text1", 7}, {"Text1", 8}, {"Text1", 9}};
constexpr SnippetElement Form17Elements[] = {{"Text1", 10}, {"Text1", 11}};
constexpr SnippetElement Form28Elements[] = {{"Text1", std::nullopt}};
constexpr SnippetElement Form30Elements[] = {{"Text1", std::nullopt}};
constexpr SnippetElement Form56Elements[] = {{"Text1", 0}, {"Text1", 1}, {"Text1", 2}, {"Text1", 3}, {"Text1", 4}};
constexpr SnippetElement Form18Elements[] = {{"Text1", 5}, {"Text1", 6}, {"Text1", 7}, {"Text1", 8}, {"Text1", 9}};
constexpr SnippetElement Form19Elements[] = {{"Text1", 10}, {"Text1", 11}, {"Text1", 12}};
constexpr SnippetElement Form57Elements[] = {{"Text1", 0}, {"Text1", 1}, {"Text1", 2}, {"Text1", 3}, {"Text1", 4}};
constexpr SnippetElement Form22Elements[] = {{"Text1", 5}, {"Text1", 6}, {"Text1", 7}, {"Text1", 8}, {"Text1", 9}};
constexpr SnippetElement Form23Elements[] = {{"Text1", 10}, {"Text1", 11}};
constexpr SnippetElement Form4Elements[] = {{"Text1", 12}, {"Text1", 13}, {"Text1", 14}, {"Text1", 15}, {"Text1", 16}};
constexpr SnippetElement Form20Elements[] = {{"Text1", 17}, {"Text1", 18}, {"Text1", 19}, {"Text1", 20}, {"Text1", 21}};
constexpr SnippetElement Form21Elements[] = {{"Text1", 22}, {"Text1", 23}, {"Text1", 24}};
// Form50 and Form2 hold the page templates. templateText reads Form50/Text1 for the standard
// template and Form2/Text1 otherwise, and no item refers to either store.
constexpr SnippetElement Form50Elements[] = {{"Text1", std::nullopt}};
constexpr SnippetElement Form2Elements[] = {{"Text1", std::nullopt}};

} // namespace

// A store's position here is its slot: storeSlot finds it by a linear name search, and the loaded
// flags are indexed by it. The size, 40, is also fixed in catalog_data.h, so a new store means
// changing both. A store name missing from this table is never marked loaded.
const std::array<SnippetStore, 40> Stores = {{
    {"Form51", Form51Elements},
    {"Form5", Form5Elements},
    {"Form52", Form52Elements},
    {"Form6", Form6Elements},
    {"Form7", Form7Elements},
    {"Form8", Form8Elements},
    {"Form33", Form33Elements},
    {"Form53", Form53Elements},
    {"Form9", Form9Elements},
    {"Form10", Form10Elements},
    {"Form11", Form11Elements},
    {"Form29", Form29Elements},
    {"Form31", Form31Elements},
    {"Form32", Form32Elements},
    {"Form54", Form54Elements},
    {"Form12", Form12Elements},
    {"Form13", Form13Elements},
    {"Form14", Form14Elements},
    {"Form3", Form3Elements},
    {"Form15", Form15Elements},
    {"Form24", Form24Elements},
    {"Form25", Form25Elements},
    {"Form26", Form26Elements},
    {"Form27", Form27Elements},
    {"Form55", Form55Elements},
    {"Form16", Form16Elements},
    {"Form17", Form17Elements},
    {"Form28", Form28Elements},
    {"Form30", Form30Elements},
    {"Form56", Form56Elements},
    {"Form18", Form18Elements},
    {"Form19", Form19Elements},
    {"Form57", Form57Elements},
    {"Form22", Form22Elements},
    {"Form23", Form23Elements},
    {"Form4", Form4Elements},
    {"Form20", Form20Elements},
    {"Form21", Form21Elements},
    {"Form50", Form50Elements},
    {"Form2", Form2Elements},
}};

} // namespace vantrel::data
