#pragma once
// The 16 x 16 pictures of the context menu, by their slot in the menu's image list
// (0 刷新, 1 配置, 2 关于, 4 退出, 5 皮肤, 6 风格 and the editor and download items,
// 8 输入城市名称, 9 插件, 10 城市). Drawn by tools/gen_menu_icons.py, built into the
// program; each has a 32 x 32 twin for screens that scale by two.
#include <QIcon>

// The picture of slot, or an empty icon for a slot without one.
QIcon MenuIcon(int slot);
