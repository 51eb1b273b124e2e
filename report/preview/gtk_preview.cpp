// The preview window and the printer dialog on GTK 3. The pages are painted
// by the same cairo playback that writes the PDF, so what the agent sees is
// what prints.
#include "report/preview/gtk_preview.h"

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <algorithm>
#include <array>
#include <memory>

#include "report/render/renderer.h"

namespace ltc::report {
namespace {

// Screen resolution the zoom percentages refer to.
constexpr double kScreenDpi = 96.0;
// Grey border around the page, pixels.
constexpr int kPageBorder = 16;

// Ties a PreviewButton to its toolbar label and icon name. A button's index in kButtons is also
// its index in buttons_.
struct ButtonInfo {
  PreviewButton button;
  const char* label;
  const char* icon;
};

// Toolbar order; the four buttons of the form first.
constexpr std::array<ButtonInfo, 8> kButtons{{
    {PreviewButton::Print, "Print", "document-print"},
    {PreviewButton::Close, "Close", "window-close"},
    {PreviewButton::ZoomIn, "Zoom In", "zoom-in"},
    {PreviewButton::ZoomOut, "Zoom Out", "zoom-out"},
    {PreviewButton::FirstPage, "First Page", "go-first"},
    {PreviewButton::PreviousPage, "Previous Page", "go-previous"},
    {PreviewButton::NextPage, "Next Page", "go-next"},
    {PreviewButton::LastPage, "Last Page", "go-last"},
}};

// Dispatches every queued event without blocking, so cursor changes, closes and redraws take
// effect before the caller goes on.
void process_pending_events() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

// One modal top-level window with a toolbar, a page label and a scrolled drawing area showing one
// page of doc_ at a time. Through PreviewControls a handler can press buttons, send keys and take
// screenshots; each such call ends in settle, so the screen matches the new state. doc_ and
// handler_ are references and must outlive the window.
class PreviewWindow final : public PreviewControls {
 public:
  PreviewWindow(const Document& doc, const std::string& title, PreviewHandler& handler) : doc_(doc), handler_(handler) {
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window_), title.c_str());
    gtk_window_set_modal(GTK_WINDOW(window_), TRUE);
    // on_destroy nulls window_ and quits the loop; every member that touches the window checks
    // window_ first.
    g_signal_connect(window_, "destroy", G_CALLBACK(on_destroy), this);
    g_signal_connect(window_, "key-press-event", G_CALLBACK(on_key), this);

    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_container_add(GTK_CONTAINER(window_), box);

    GtkWidget* toolbar = gtk_toolbar_new();
    gtk_toolbar_set_style(GTK_TOOLBAR(toolbar), GTK_TOOLBAR_BOTH_HORIZ);
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
      // The separator goes before index 4, splitting print, close and the zoom buttons from the
      // page buttons.
      if (i == 4) gtk_toolbar_insert(GTK_TOOLBAR(toolbar), gtk_separator_tool_item_new(), -1);
      GtkToolItem* item = gtk_tool_button_new(nullptr, kButtons[i].label);
      gtk_tool_button_set_icon_name(GTK_TOOL_BUTTON(item), kButtons[i].icon);
      gtk_tool_item_set_is_important(item, TRUE);
      gtk_tool_item_set_tooltip_text(item, kButtons[i].label);
      // Stores the enum value on the item under this key; on_clicked reads it back, so one
      // callback serves all eight buttons.
      g_object_set_data(G_OBJECT(item), "ostrel-button", GINT_TO_POINTER(static_cast<int>(kButtons[i].button)));
      g_signal_connect(item, "clicked", G_CALLBACK(on_clicked), this);
      gtk_toolbar_insert(GTK_TOOLBAR(toolbar), item, -1);
      // Kept parallel to kButtons; tool_item depends on that.
      buttons_[i] = GTK_WIDGET(item);
    }
    GtkToolItem* label_item = gtk_tool_item_new();
    page_label_ = gtk_label_new("");
    gtk_widget_set_margin_start(page_label_, 12);
    gtk_container_add(GTK_CONTAINER(label_item), page_label_);
    gtk_toolbar_insert(GTK_TOOLBAR(toolbar), label_item, -1);
    gtk_box_pack_start(GTK_BOX(box), toolbar, FALSE, FALSE, 0);

    scroller_ = gtk_scrolled_window_new(nullptr, nullptr);
    area_ = gtk_drawing_area_new();
    // Centred horizontally and pinned to the top, so a page narrower than the view sits on the
    // grey background.
    gtk_widget_set_halign(area_, GTK_ALIGN_CENTER);
    gtk_widget_set_valign(area_, GTK_ALIGN_START);
    g_signal_connect(area_, "draw", G_CALLBACK(on_draw), this);
    gtk_container_add(GTK_CONTAINER(scroller_), area_);
    gtk_box_pack_start(GTK_BOX(box), scroller_, TRUE, TRUE, 0);

    // Adding a drawing area to a scrolled window wraps it in a viewport, so its parent is the
    // viewport the CSS colours grey.
    GtkWidget* background = gtk_widget_get_parent(area_);  // the viewport
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css, "viewport { background-color: #808080; }", -1, nullptr);
    gtk_style_context_add_provider(gtk_widget_get_style_context(background), GTK_STYLE_PROVIDER(css),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    // The style context keeps its own reference to the provider; this drops only the one from
    // creation.
    g_object_unref(css);

    // Sized and updated before showing, so the first frame already has the right size request,
    // label and button states.
    size_to_screen();
    update();
  }

  ~PreviewWindow() override {
    // Each is destroyed only while still alive; the destroy handlers null these pointers when the
    // user or Close got there first.
    if (notice_ != nullptr) gtk_widget_destroy(notice_);
    if (window_ != nullptr) gtk_widget_destroy(window_);
  }
  PreviewWindow(const PreviewWindow&) = delete;
  PreviewWindow& operator=(const PreviewWindow&) = delete;

  // Shows the window and runs its loop until it is closed.
  void run() {
    gtk_widget_show_all(window_);
    // Maximising needs a window manager; the default size from size_to_screen covers a session
    // without one.
    gtk_window_maximize(GTK_WINDOW(window_));
    gtk_window_present(GTK_WINDOW(window_));
    // Blocks until on_destroy calls gtk_main_quit.
    gtk_main();
  }

  // Does nothing after close or on a disabled button, as a user could not click it either.
  // Otherwise it clicks the tool button's inner GtkButton, so the ordinary clicked path runs.
  void press(PreviewButton button) override {
    if (window_ == nullptr || !gtk_widget_get_sensitive(tool_item(button))) return;
    gtk_button_clicked(GTK_BUTTON(gtk_bin_get_child(GTK_BIN(tool_item(button)))));
    settle();
  }

  bool enabled(PreviewButton button) override {
    return window_ != nullptr && gtk_widget_get_sensitive(tool_item(button));
  }

  // Builds a real key-press event and feeds it through gtk_main_do_event, so on_key handles it
  // like a keystroke. The keyboard device is attached because GTK 3 expects events to carry one.
  void key(PreviewKey key) override {
    if (window_ == nullptr) return;
    GdkEvent* event = gdk_event_new(GDK_KEY_PRESS);
    // The event keeps a reference on the window, released by gdk_event_free.
    event->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(window_)));
    event->key.send_event = TRUE;
    event->key.time = GDK_CURRENT_TIME;
    // Any key other than PageUp, PageDown or Home maps to End.
    event->key.keyval = key == PreviewKey::PageUp     ? GDK_KEY_Page_Up
                        : key == PreviewKey::PageDown ? GDK_KEY_Page_Down
                        : key == PreviewKey::Home     ? GDK_KEY_Home
                                                      : GDK_KEY_End;
    GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(window_));
    gdk_event_set_device(event, gdk_seat_get_keyboard(seat));
    gtk_main_do_event(event);
    gdk_event_free(event);
    settle();
  }

  std::size_t current_page() override { return page_; }
  int zoom() override { return zoom_; }

  bool maximized() override {
    if (window_ == nullptr) return false;
    if (gtk_window_is_maximized(GTK_WINDOW(window_))) return true;
    // Without a window manager nothing maximises: the window then covers
    // the screen's work area by its size.
    GdkRectangle area = work_area();
    int width = 0, height = 0;
    gtk_window_get_size(GTK_WINDOW(window_), &width, &height);
    // For example, a 1920x1040 work area and a 1920x1040 window count as maximised.
    return width >= area.width && height >= area.height;
  }

  bool modal() override { return window_ != nullptr && gtk_window_get_modal(GTK_WINDOW(window_)); }

  // Copies the window's pixels as packed RGB, then reports where the visible part of the page lies
  // within them. Returns an empty shot once the window is closed.
  WindowShot screenshot() override {
    WindowShot shot;
    GdkPixbuf* pixbuf = grab();
    if (pixbuf == nullptr) return shot;
    shot.width = gdk_pixbuf_get_width(pixbuf);
    shot.height = gdk_pixbuf_get_height(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
    // Three bytes per pixel, whatever the pixbuf's own channel count.
    shot.rgb.reserve(static_cast<std::size_t>(shot.width) * shot.height * 3);
    for (int y = 0; y < shot.height; ++y) {
      for (int x = 0; x < shot.width; ++x) {
        // Rows may be padded beyond width times channels, so each pixel is addressed by stride.
        // Only the first three bytes are copied, which drops alpha when there are four channels.
        const guchar* p = pixels + static_cast<std::ptrdiff_t>(y) * stride + x * channels;
        shot.rgb.insert(shot.rgb.end(), p, p + 3);
      }
    }
    g_object_unref(pixbuf);
    // The page rectangle in window coordinates, cut to the visible part.
    int x = 0, y = 0;
    // The page's top-left corner sits kPageBorder pixels inside the drawing area.
    gtk_widget_translate_coordinates(area_, window_, kPageBorder, kPageBorder, &x, &y);
    GtkAllocation view;
    gtk_widget_get_allocation(scroller_, &view);
    int view_x = 0, view_y = 0;
    gtk_widget_translate_coordinates(scroller_, window_, 0, 0, &view_x, &view_y);
    // Clips the page to the viewport. A page 816 wide at x 100, in a view spanning 0 to 700, gives
    // page_x 100 and page_width 600.
    const int right = std::min(x + page_pixels_width(), view_x + view.width);
    const int bottom = std::min(y + page_pixels_height(), view_y + view.height);
    shot.page_x = std::max(x, view_x);
    shot.page_y = std::max(y, view_y);
    // Zero, not negative, once the page is scrolled wholly out of view.
    shot.page_width = std::max(0, right - shot.page_x);
    shot.page_height = std::max(0, bottom - shot.page_y);
    return shot;
  }

  // grab redraws and settles first, so the PNG shows the current state; nothing is written once
  // the window is closed.
  void save_screenshot(const std::string& png_path) override {
    GdkPixbuf* pixbuf = grab();
    if (pixbuf == nullptr) return;
    gdk_pixbuf_save(pixbuf, png_path.c_str(), "png", nullptr, nullptr);
    g_object_unref(pixbuf);
  }

  // Reports the stored text only while its dialog still exists.
  std::optional<Notice> open_notice() override {
    if (notice_ == nullptr) return std::nullopt;
    return notice_text_;
  }

  void dismiss_notice() override {
    if (notice_ == nullptr) return;
    // The response destroys the dialog through on_notice_response, whose destroy handler then
    // nulls notice_.
    gtk_dialog_response(GTK_DIALOG(notice_), GTK_RESPONSE_OK);
    settle();
  }

 private:
  // Linear lookup; a button not in kButtons falls back to the first item.
  GtkWidget* tool_item(PreviewButton button) {
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
      if (kButtons[i].button == button) return buttons_[i];
    }
    return buttons_[0];
  }

  // Prefers the primary monitor, then the first one. Without any monitor it keeps 1024x768 at the
  // origin.
  GdkRectangle work_area() {
    GdkRectangle area{0, 0, 1024, 768};
    GdkDisplay* display = gtk_widget_get_display(window_);
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    if (monitor == nullptr) monitor = gdk_display_get_monitor(display, 0);
    if (monitor != nullptr) gdk_monitor_get_workarea(monitor, &area);
    return area;
  }

  // Maximising needs a window manager; the size makes up for one missing.
  void size_to_screen() {
    const GdkRectangle area = work_area();
    gtk_window_set_default_size(GTK_WINDOW(window_), area.width, area.height);
    gtk_window_move(GTK_WINDOW(window_), area.x, area.y);
  }

  // Reads the document's page sizes as 1440 units per inch. At 100% zoom a width of 12240 gives
  // 12240 * 96 / 1440 = 816 pixels.
  double scale() const { return zoom_ / 100.0 * kScreenDpi / 1440.0; }
  int page_pixels_width() const { return static_cast<int>(doc_.page_width * scale()); }
  int page_pixels_height() const { return static_cast<int>(doc_.page_height * scale()); }

  // Button states, the page label and the drawing size after a change.
  void update() {
    const std::size_t count = doc_.pages.size();
    const bool first = page_ == 0;
    // An empty document counts as both first and last, so all four page buttons are disabled and
    // the label reads "Page 0 of 0".
    const bool last = count == 0 || page_ + 1 >= count;
    gtk_widget_set_sensitive(tool_item(PreviewButton::ZoomIn), zoom_ < kZoomMax);
    gtk_widget_set_sensitive(tool_item(PreviewButton::ZoomOut), zoom_ > kZoomMin);
    gtk_widget_set_sensitive(tool_item(PreviewButton::FirstPage), !first);
    gtk_widget_set_sensitive(tool_item(PreviewButton::PreviousPage), !first);
    gtk_widget_set_sensitive(tool_item(PreviewButton::NextPage), !last);
    gtk_widget_set_sensitive(tool_item(PreviewButton::LastPage), !last);
    const std::string label = "Page " + std::to_string(count == 0 ? 0 : page_ + 1) + " of " + std::to_string(count) +
                              "    " + std::to_string(zoom_) + "%";
    gtk_label_set_text(GTK_LABEL(page_label_), label.c_str());
    // The page plus a border on each side, so the scroller's extent covers the whole sheet.
    gtk_widget_set_size_request(area_, page_pixels_width() + 2 * kPageBorder, page_pixels_height() + 2 * kPageBorder);
    queue_page_draw();
  }

  // The page is painted on the toolkit's next frame; `settle` waits for it.
  void queue_page_draw() {
    // draw copies this counter into drawn_frame_; settle waits until the two match.
    ++wanted_frame_;
    gtk_widget_queue_draw(area_);
  }

  // Clamps to the last page, so Next on the last page stays put. It scrolls back to the top and
  // does nothing for an empty document.
  void go_to(std::size_t page) {
    if (doc_.pages.empty()) return;
    page_ = std::min(page, doc_.pages.size() - 1);
    gtk_adjustment_set_value(gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(scroller_)), 0);
    update();
  }

  // Print, Close and the page moves return early, since they either end the window or go through
  // go_to, which updates. Only the zoom cases fall through to update.
  void clicked(PreviewButton button) {
    switch (button) {
      case PreviewButton::Print:
        print();
        return;
      case PreviewButton::Close:
        // The destroy handler then nulls window_ and stops the loop.
        gtk_widget_destroy(window_);
        return;
      case PreviewButton::ZoomIn:
        zoom_ = next_zoom(zoom_, +1);
        break;
      case PreviewButton::ZoomOut:
        zoom_ = next_zoom(zoom_, -1);
        break;
      case PreviewButton::FirstPage:
        go_to(0);
        return;
      case PreviewButton::PreviousPage:
        // page_ is unsigned, so 0 - 1 would wrap and then clamp to the last page.
        if (page_ > 0) go_to(page_ - 1);
        return;
      case PreviewButton::NextPage:
        go_to(page_ + 1);
        return;
      case PreviewButton::LastPage:
        go_to(doc_.pages.empty() ? 0 : doc_.pages.size() - 1);
        return;
    }
    update();
  }

  // Shows a busy cursor and flushes events so the cursor appears before the handler blocks. With
  // no notice back, the window closes; otherwise it stays open and shows the notice.
  void print() {
    GdkWindow* gdk_window = gtk_widget_get_window(window_);
    GdkCursor* busy = gdk_cursor_new_from_name(gtk_widget_get_display(window_), "wait");
    if (gdk_window != nullptr) gdk_window_set_cursor(gdk_window, busy);
    process_pending_events();
    std::optional<Notice> notice = handler_.print_pressed();
    if (gdk_window != nullptr) gdk_window_set_cursor(gdk_window, nullptr);
    if (busy != nullptr) g_object_unref(busy);
    if (!notice) {
      gtk_widget_destroy(window_);
      return;
    }
    show_notice(*notice);
  }

  // A message box over the window; it does not block the window's loop.
  void show_notice(const Notice& notice) {
    // Only one notice at a time; a new one replaces the old.
    if (notice_ != nullptr) gtk_widget_destroy(notice_);
    notice_text_ = notice;
    notice_ =
        gtk_message_dialog_new(GTK_WINDOW(window_), GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                               GTK_MESSAGE_ERROR, GTK_BUTTONS_OK, "%s", notice.text.c_str());
    gtk_window_set_title(GTK_WINDOW(notice_), notice.title.c_str());
    g_signal_connect(notice_, "response", G_CALLBACK(on_notice_response), this);
    g_signal_connect(notice_, "destroy", G_CALLBACK(on_notice_destroy), this);
    gtk_widget_show_all(notice_);
  }

  // Lets the toolkit lay out and paint what a call changed: the page of the
  // current state is on screen when this returns (or after two seconds).
  void settle() {
    process_pending_events();
    const gint64 deadline = g_get_monotonic_time() + 2 * G_USEC_PER_SEC;
    // Steps the main context until the draw handler records the wanted frame, the window closes or
    // two seconds pass. It sleeps 1 ms when nothing is pending to avoid spinning.
    while (window_ != nullptr && drawn_frame_ != wanted_frame_ && g_get_monotonic_time() < deadline) {
      if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(1000);
    }
    process_pending_events();
    // Waits for the display server, so pixels read right after are the painted ones.
    if (window_ != nullptr) gdk_display_sync(gtk_widget_get_display(window_));
  }

  // The caller owns the returned pixbuf and must unref it; null once the window is closed.
  GdkPixbuf* grab() {
    if (window_ == nullptr) return nullptr;
    gtk_widget_queue_draw(window_);
    queue_page_draw();
    settle();
    GdkWindow* gdk_window = gtk_widget_get_window(window_);
    return gdk_pixbuf_get_from_window(gdk_window, 0, 0, gdk_window_get_width(gdk_window),
                                      gdk_window_get_height(gdk_window));
  }

  void draw(cairo_t* cr) {
    // Recorded first, even for an empty document, so settle never waits out its deadline for a
    // frame with no page.
    drawn_frame_ = wanted_frame_;
    if (doc_.pages.empty()) return;
    const double x = kPageBorder, y = kPageBorder;
    const double w = page_pixels_width(), h = page_pixels_height();
    // A grey sheet offset 4 pixels right and down, then the white page over it, form the shadow.
    cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);  // shadow
    cairo_rectangle(cr, x + 4, y + 4, w, h);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    // Clip, offset and scale are undone by the restore, so the renderer paints in document units,
    // bounded by the sheet.
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale(), scale());
    renderer_.paint_page(cr, doc_, page_);
    cairo_restore(cr);
    // handler_.shown runs once, from a low-priority idle after the first painted frame. on_shown
    // skips it if the window has closed by then.
    if (!shown_) {
      shown_ = true;
      g_idle_add_full(G_PRIORITY_LOW, on_shown, this, nullptr);
    }
  }

  // Handles both the main and keypad keys. True stops further handling; other keys return false so
  // the toolkit's defaults still apply.
  bool key_pressed(guint keyval) {
    switch (keyval) {
      case GDK_KEY_Page_Up:
      case GDK_KEY_KP_Page_Up:
        if (page_ > 0) go_to(page_ - 1);
        return true;
      case GDK_KEY_Page_Down:
      case GDK_KEY_KP_Page_Down:
        go_to(page_ + 1);
        return true;
      case GDK_KEY_Home:
      case GDK_KEY_KP_Home:
        go_to(0);
        return true;
      case GDK_KEY_End:
      case GDK_KEY_KP_End:
        go_to(doc_.pages.empty() ? 0 : doc_.pages.size() - 1);
        return true;
      default:
        return false;
    }
  }

  static void on_clicked(GtkToolButton* item, gpointer self) {
    auto button = static_cast<PreviewButton>(GPOINTER_TO_INT(g_object_get_data(G_OBJECT(item), "ostrel-button")));
    static_cast<PreviewWindow*>(self)->clicked(button);
  }
  static gboolean on_key(GtkWidget*, GdkEventKey* event, gpointer self) {
    return static_cast<PreviewWindow*>(self)->key_pressed(event->keyval) ? TRUE : FALSE;
  }
  // FALSE lets any other draw handlers run too.
  static gboolean on_draw(GtkWidget*, cairo_t* cr, gpointer self) {
    static_cast<PreviewWindow*>(self)->draw(cr);
    return FALSE;
  }
  static gboolean on_shown(gpointer self) {
    auto* window = static_cast<PreviewWindow*>(self);
    if (window->window_ != nullptr) window->handler_.shown(*window);
    // One-shot: the idle source is removed after one call.
    return G_SOURCE_REMOVE;
  }
  static void on_destroy(GtkWidget*, gpointer self) {
    auto* window = static_cast<PreviewWindow*>(self);
    window->window_ = nullptr;
    gtk_main_quit();
  }
  // Any response, OK or closing the box, destroys the dialog.
  static void on_notice_response(GtkDialog* dialog, gint, gpointer) { gtk_widget_destroy(GTK_WIDGET(dialog)); }
  static void on_notice_destroy(GtkWidget*, gpointer self) { static_cast<PreviewWindow*>(self)->notice_ = nullptr; }

  const Document& doc_;
  PreviewHandler& handler_;
  CairoRenderer renderer_;
  GtkWidget* window_ = nullptr;
  std::array<GtkWidget*, kButtons.size()> buttons_{};
  GtkWidget* page_label_ = nullptr;
  GtkWidget* scroller_ = nullptr;
  GtkWidget* area_ = nullptr;
  GtkWidget* notice_ = nullptr;
  Notice notice_text_;
  std::size_t page_ = 0;
  int zoom_ = kZoomStart;
  bool shown_ = false;
  // Frame counters compared only for equality; settle waits while they differ.
  unsigned wanted_frame_ = 0;
  unsigned drawn_frame_ = 0;
};

}  // namespace

// Returns false when GTK cannot start, e.g. with no display. Otherwise it blocks until the window
// closes, then drains events so the closed window is gone before returning.
bool GtkDesktopUi::show_preview(const Document& doc, const std::string& title, PreviewHandler& handler) {
  if (!gtk_init_check(nullptr, nullptr)) return false;
  PreviewWindow window(doc, title, handler);
  window.run();
  process_pending_events();
  return true;
}

// Preselects the given printer when one is named. It returns nothing when GTK cannot start, the
// dialog is cancelled or no printer is selected.
std::optional<std::string> GtkDesktopUi::choose_printer(const std::string& title, const std::string& printer) {
  if (!gtk_init_check(nullptr, nullptr)) return std::nullopt;
  GtkWidget* dialog = gtk_print_unix_dialog_new(title.c_str(), nullptr);
  GtkPrintSettings* settings = gtk_print_settings_new();
  if (!printer.empty()) gtk_print_settings_set_printer(settings, printer.c_str());
  gtk_print_unix_dialog_set_settings(GTK_PRINT_UNIX_DIALOG(dialog), settings);
  g_object_unref(settings);
  // We send a finished PDF: the dialog offers the printer, not a layout.
  gtk_print_unix_dialog_set_manual_capabilities(GTK_PRINT_UNIX_DIALOG(dialog), GtkPrintCapabilities(0));
  // No page setup tab either, for the same reason.
  gtk_print_unix_dialog_set_embed_page_setup(GTK_PRINT_UNIX_DIALOG(dialog), FALSE);
  std::optional<std::string> chosen;
  if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK) {
    GtkPrinter* selected = gtk_print_unix_dialog_get_selected_printer(GTK_PRINT_UNIX_DIALOG(dialog));
    if (selected != nullptr) chosen = gtk_printer_get_name(selected);
  }
  // Destroyed on every path; the events drained after it let the dialog disappear before
  // returning.
  gtk_widget_destroy(dialog);
  process_pending_events();
  return chosen;
}

}  // namespace ltc::report
