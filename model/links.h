#pragma once
// The signal links between an element's canvas item and the main window.
class BaseItem;
class MainWindow;

namespace links {

// Reports (position, Remove, Lock, Group) and, with `selection`, the never
// sent selection report.
void connect(MainWindow &window, BaseItem *item, bool selection = true);
void disconnect(MainWindow &window, BaseItem *item);

} // namespace links
