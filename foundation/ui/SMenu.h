#pragma once

#include <QPointer>

#include <cstdint>
#include <string>
#include <string_view>

class QAction;
class QComboBox;
class QIcon;
class QMenu;
class QStandardItem;
class SImage;

// One small interface through which model-side code fills and reads a menu by
// title, whatever kind of menu it is. The plain SMenu wraps a popup button (a
// QComboBox: inspectors, pickers and choosers); ContextualMenu wraps a
// free-standing menu or submenu (a QMenu). Titles cross it as UTF-8 text.
//
// Operations on an index outside the items change nothing and answer the
// empty or false value.
//
// Popup items carry their tag under Qt::UserRole and their identifier under
// kIdentifierRole; menu items carry their tag as the QAction's data. A menu
// item's action is the name of the message its choice sends to the focused
// view and on up to its window and the application, kept in the QAction's
// kActionProperty for whoever routes menu choices.
class SMenu {
public:
    // The name of an action message ("contextual:"); empty for none.
    using Action = std::string;

    static constexpr int kIdentifierRole = 0x0101; // Qt::UserRole + 1
    static constexpr const char* kActionProperty = "vylAction";
    static constexpr const char* kAutoenablesProperty = "vylAutoenablesItems";

    // Keeps the popup for the wrapper's life; a popup without a parent widget
    // is owned by the wrapper and deleted with it.
    explicit SMenu(QComboBox* popup);
    virtual ~SMenu();
    SMenu(const SMenu&) = delete;
    SMenu& operator=(const SMenu&) = delete;

    virtual void Clear();
    // Removes an item already bearing the title, then appends it: titles stay unique.
    virtual void Add(std::string_view title);
    // Not supported on a popup: logs and adds nothing.
    virtual void Add(std::string_view title, const Action& action);
    virtual void AddAllowingDuplicates(std::string_view title);
    // Selects the item bearing the title; with none, the selection stays.
    virtual void Select(std::string_view title);
    // Selects the first item with the identifier; with none, the selection stays.
    virtual void SelectByIdentifier(std::string_view identifier);
    virtual int GetCount() const;
    // The selected item's index, -1 when none.
    virtual int GetCurrentItem() const;
    virtual std::string Current() const;
    virtual QString NSCurrent() const;
    // Empty when no item is selected or it has no identifier.
    virtual std::string NSCurrentIdentifier() const;
    // Empty text for an index outside the items.
    virtual std::string GetString(int index) const;
    // -1 when no item bears the title.
    virtual int IndexOf(std::string_view title) const;
    // Removes an item already bearing the title, then inserts it at the index.
    virtual void Insert(std::string_view title, int index);
    virtual void Remove(int index);
    virtual void AddSeparator();
    // A bitmap that is not a Qt image leaves the item as it is.
    virtual void SetIcon(int index, const SImage& image);
    virtual void SetIcon(int index, const QIcon& image);
    virtual void SetTag(int64_t index, int64_t tag);
    virtual void SetCurrentItem(int index);
    // Changes nothing.
    virtual void SetText(int index, std::string_view text);
    bool Has(std::string_view title) const { return IndexOf(title) >= 0; }
    virtual void Enable(int index, bool on);
    virtual bool IsEnabled(int index) const;
    void Disable(int index) { Enable(index, false); }
    // Sends the popup's choice signal, as if the user had chosen the selected item.
    virtual void Click();
    // Each style call starts again from the plain title, so it replaces an
    // earlier style; the title itself is unchanged.
    virtual void Italic(int index);
    virtual void Red(int index);
    virtual void Strikeout(int index);
    // Changes nothing on a popup.
    virtual void SetSelector(const Action& action);
    // Kept on the widget for the menu validation that reads it.
    virtual void AutoenableItems(bool on);
    // A popup button's list is no QMenu here: null for the popup form.
    virtual QMenu* GetMenu() const;
    virtual QComboBox* GetPopup() const;

protected:
    SMenu() = default;

private:
    QStandardItem* ItemAt(int index) const;

    QPointer<QComboBox> popup;
    bool ownsPopup = false;
};

// A free-standing menu or submenu behind the SMenu interface: duplicates are
// allowed, nothing is "selected", and SetCurrentItem checks an item.
class ContextualMenu : public SMenu {
public:
    // Keeps the menu for the wrapper's life; a menu without a parent is owned
    // by the wrapper and deleted with it.
    explicit ContextualMenu(QMenu* menu);
    ~ContextualMenu() override;

    void Clear() override;
    // Appends an item with the title and the current action.
    void Add(std::string_view title) override;
    void Add(std::string_view title, const Action& action) override;
    void AddAllowingDuplicates(std::string_view title) override;
    // Changes nothing.
    void Select(std::string_view title) override;
    int GetCount() const override;
    // Always 0.
    int GetCurrentItem() const override;
    // Empty text.
    std::string Current() const override;
    QString NSCurrent() const override;
    std::string GetString(int index) const override;
    int IndexOf(std::string_view title) const override;
    // Inserts an item with the title and no action.
    void Insert(std::string_view title, int index) override;
    void Remove(int index) override;
    void AddSeparator() override;
    void SetIcon(int index, const SImage& image) override;
    void SetIcon(int index, const QIcon& image) override;
    void SetTag(int64_t index, int64_t tag) override;
    // Checks the item; other items keep their checks.
    void SetCurrentItem(int index) override;
    void SetText(int index, std::string_view text) override;
    void Enable(int index, bool on) override;
    bool IsEnabled(int index) const override;
    // Changes nothing.
    void Click() override;
    void Italic(int index) override;
    // Later Add calls with a title alone give their items this action.
    void SetSelector(const Action& action) override;
    void AutoenableItems(bool on) override;
    QMenu* GetMenu() const override;
    QComboBox* GetPopup() const override;

    static constexpr const char* kDefaultAction = "contextual:";

private:
    QAction* ActionAt(int index) const;
    QAction* Append(std::string_view title, const Action& itemAction);

    QPointer<QMenu> menu;
    bool ownsMenu = false;
    Action action = kDefaultAction;
};
