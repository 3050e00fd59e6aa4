// The add-in's component in the office: a protocol handler for the command URLs
// "vnd.zvklocal.addin:PrintLine", "...:PrintPage", "...:PrintConfig" and "...:DesignLabel"
// that the add-in's menu and toolbar dispatch. Each command runs the add-in's commands
// over the frame's spreadsheet view.

#include <com/sun/star/awt/MessageBoxButtons.hpp>
#include <com/sun/star/awt/Toolkit.hpp>
#include <com/sun/star/awt/XMessageBox.hpp>
#include <com/sun/star/awt/XMessageBoxFactory.hpp>
#include <com/sun/star/awt/XToolkitExperimental.hpp>
#include <com/sun/star/awt/XWindowPeer.hpp>
#include <com/sun/star/frame/FeatureStateEvent.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDispatch.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XStatusListener.hpp>
#include <com/sun/star/lang/XInitialization.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/lang/XSingleComponentFactory.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <cppuhelper/factory.hxx>
#include <cppuhelper/implbase4.hxx>
#include <cppuhelper/supportsservice.hxx>
#include <uno/lbnames.h>

#include <cstdio>
#include <memory>
#include <mutex>

#include "addin/core/AddinCommands.h"
#include "addin/core/StartPreview.h"
#include "addin/uno/CalcSheet.h"
#include "addin/uno/OfficeText.h"
#include "core/model/settings/ProgramPaths.h"

namespace css = ::com::sun::star;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using ::rtl::OUString;

namespace addin {
namespace {

// The same name is checked in component_getFactory and returned by getImplementationName.
constexpr const char* kImplementationName = "zvklocal.addin.Dispatcher";
// The parsed URL keeps the colon with its protocol: "vnd.zvklocal.addin:PrintPage" has Protocol
// "vnd.zvklocal.addin:" and Path "PrintPage".
constexpr const char* kProtocol = "vnd.zvklocal.addin:";

enum class Command { None, PrintLine, PrintPage, PrintConfig, DesignLabel };

// Matching is exact and case-sensitive; any other protocol or path gives None, which
// queryDispatch, dispatch and addStatusListener all read as "not ours".
Command CommandOf(const css::util::URL& url) {
    if (!url.Protocol.equalsAscii(kProtocol)) return Command::None;
    if (url.Path == "PrintLine") return Command::PrintLine;
    if (url.Path == "PrintPage") return Command::PrintPage;
    if (url.Path == "PrintConfig") return Command::PrintConfig;
    if (url.Path == "DesignLabel") return Command::DesignLabel;
    return Command::None;
}

// One set of commands for the office process: the label chosen stays chosen. The hooks
// reach the dispatch that runs now.
struct Running {
    std::function<void(const std::wstring&)> showMessage;
    std::function<void()> whileWaiting;
};

// One AddinCommands is built on the first call and lives for the process. Each call takes the
// mutex into the caller's lock and then replaces current with the caller's hooks. The hooks inside
// AddinCommands are captureless lambdas that read current only when they are called, so messages
// and waiting reach whichever dispatch holds the lock, not the dispatcher that first built the
// object.
AddinCommands& Commands(Running running, std::unique_lock<std::recursive_mutex>& lock) {
    static std::recursive_mutex mutex;
    static std::unique_ptr<AddinCommands> commands;
    static Running current;
    // The mutex is taken before current is replaced, so one thread cannot swap the hooks while
    // another's command is running.
    lock = std::unique_lock<std::recursive_mutex>(mutex);
    current = std::move(running);
    if (!commands) {
        AddinHooks hooks;
        hooks.showMessage = [](const std::wstring& text) {
            if (current.showMessage) current.showMessage(text);
        };
        hooks.runSettings = [](const std::filesystem::path& program, const AddinPaths& paths) {
            return RunSettingsProgram(program, paths, current.whileWaiting);
        };
        // The temporary folder and the paths are read once, when the object is built, and are not
        // read again.
        hooks.tempFolder = HandOffFolder();
        commands = std::make_unique<AddinCommands>(AddinPaths::From(korvex::ProgramPaths::Current()), hooks);
    }
    return *commands;
}

class AddinDispatcher : public ::cppu::WeakImplHelper4<css::frame::XDispatchProvider, css::frame::XDispatch,
                                                       css::lang::XInitialization, css::lang::XServiceInfo> {
public:
    explicit AddinDispatcher(const Reference<css::uno::XComponentContext>& context) : context_(context) {}

    // XInitialization: the frame comes first.
    void SAL_CALL initialize(const Sequence<css::uno::Any>& arguments) override {
        // If the first argument holds no frame, >>= leaves frame_ empty; dispatch then runs with
        // no sheet and ShowMessage only writes to stderr.
        if (arguments.hasElements()) arguments[0] >>= frame_;
    }

    // XDispatchProvider
    Reference<css::frame::XDispatch> SAL_CALL queryDispatch(const css::util::URL& url, const OUString&,
                                                            sal_Int32) override {
        // For every URL of ours the same object is returned, so this one object handles every
        // command; an empty reference tells the office that no dispatch is offered here.
        if (CommandOf(url) == Command::None) return {};
        return this;
    }
    Sequence<Reference<css::frame::XDispatch>>
        SAL_CALL queryDispatches(const Sequence<css::frame::DispatchDescriptor>& requests) override {
        // There is one answer for each request, in the same order, and an empty reference for each
        // URL that is not ours.
        Sequence<Reference<css::frame::XDispatch>> result(requests.getLength());
        auto* out = result.getArray();
        for (sal_Int32 i = 0; i < requests.getLength(); ++i)
            out[i] = queryDispatch(requests[i].FeatureURL, requests[i].FrameName, requests[i].SearchFlags);
        return result;
    }

    // XDispatch
    void SAL_CALL dispatch(const css::util::URL& url, const Sequence<css::beans::PropertyValue>&) override {
        const Command command = CommandOf(url);
        // While a command waits for its dialog the office keeps handling events; a second
        // command meanwhile is not started.
        static thread_local bool busy = false;
        // busy is shared by every dispatcher on this thread; the Done guard below clears it on
        // every way out of dispatch, including a thrown exception.
        if (command == Command::None || busy) return;
        busy = true;
        struct Done {
            ~Done() { busy = false; }
        } done;
        // The lock is held until dispatch returns, so no other thread's dispatch can replace the
        // hooks in the meantime.
        std::unique_lock<std::recursive_mutex> lock;
        AddinCommands& commands =
            Commands({[this](const std::wstring& text) { ShowMessage(text); }, [this]() { KeepWindowsAlive(); }}, lock);
        try {
            // The sheet is built either way, but it is passed on only when a controller exists;
            // otherwise the commands get null. DesignLabel takes no sheet.
            Reference<css::frame::XController> controller = frame_.is() ? frame_->getController() : nullptr;
            CalcSheet sheet(controller);
            SheetAccess* access = controller.is() ? &sheet : nullptr;
            switch (command) {
            case Command::PrintLine:
                commands.PrintLine(access);
                break;
            case Command::PrintPage:
                commands.PrintPage(access);
                break;
            case Command::PrintConfig:
                commands.PrintConfig(access);
                break;
            case Command::DesignLabel:
                commands.DesignLabel();
                break;
            case Command::None:
                break;
            }
        } catch (const css::uno::Exception& error) {
            // A failing office call ends the command; the user is told it did not happen.
            ShowMessage(L"操作失败：" + ToWide(error.Message));
        }
    }
    // Each listener gets one event at once, enabled only for our URLs. No listener is kept, so no
    // later update is sent and removeStatusListener has nothing to undo.
    void SAL_CALL addStatusListener(const Reference<css::frame::XStatusListener>& listener,
                                    const css::util::URL& url) override {
        if (!listener.is()) return;
        css::frame::FeatureStateEvent event;
        event.FeatureURL = url;
        event.IsEnabled = CommandOf(url) != Command::None;
        // The cast picks the XDispatch base, because converting this straight to XInterface would
        // be ambiguous across the four interfaces.
        event.Source = static_cast<css::frame::XDispatch*>(this);
        listener->statusChanged(event);
    }
    void SAL_CALL removeStatusListener(const Reference<css::frame::XStatusListener>&, const css::util::URL&) override {}

    // XServiceInfo
    OUString SAL_CALL getImplementationName() override { return OUString::createFromAscii(kImplementationName); }
    sal_Bool SAL_CALL supportsService(const OUString& name) override { return ::cppu::supportsService(this, name); }
    Sequence<OUString> SAL_CALL getSupportedServiceNames() override { return ServiceNames(); }

    // getSupportedServiceNames and the factory in component_getFactory share this single name.
    static Sequence<OUString> ServiceNames() {
        Sequence<OUString> names(1);
        names.getArray()[0] = "com.sun.star.frame.ProtocolHandler";
        return names;
    }

private:
    // A plain message box over the frame's window; the text also goes to the error output,
    // where it stays when no window can show it (a headless office).
    void ShowMessage(const std::wstring& text) {
        // The line is written before any window is tried, so it is logged even when the box cannot
        // be shown; the office tests search the office log for this prefix.
        std::fprintf(stderr, "zvklocal-addin: %s\n", korvex::WideToUtf8(text).c_str());
        std::fflush(stderr);
        try {
            const Reference<css::awt::XWindowPeer> parent(frame_.is() ? frame_->getContainerWindow() : nullptr,
                                                          UNO_QUERY);
            if (!parent.is()) return;
            const Reference<css::awt::XMessageBoxFactory> factory(css::awt::Toolkit::create(context_), UNO_QUERY);
            if (!factory.is()) return;
            const Reference<css::awt::XMessageBox> box =
                factory->createMessageBox(parent, css::awt::MessageBoxType_MESSAGEBOX,
                                          css::awt::MessageBoxButtons::BUTTONS_OK, FromWide(L"栎印通"), FromWide(text));
            // execute blocks until the user presses OK.
            if (box.is()) box->execute();
        } catch (const css::uno::Exception&) {}
    }

    // Lets the office paint and handle input while a dialog program runs.
    void KeepWindowsAlive() {
        try {
            // The toolkit is created once and kept; if it does not offer XToolkitExperimental,
            // toolkit_ stays empty and creation is tried again on the next call.
            if (!toolkit_.is()) toolkit_.set(css::awt::Toolkit::create(context_), UNO_QUERY);
            // Handles the office's pending events, then returns, so the caller can keep waiting.
            if (toolkit_.is()) toolkit_->processEventsToIdle();
        } catch (const css::uno::Exception&) {}
    }

    Reference<css::uno::XComponentContext> context_;
    Reference<css::frame::XFrame> frame_;
    Reference<css::awt::XToolkitExperimental> toolkit_;
};

Reference<css::uno::XInterface> SAL_CALL CreateDispatcher(const Reference<css::uno::XComponentContext>& context) {
    // Going through OWeakObject gives the single XInterface base that the returned reference
    // needs.
    return static_cast<::cppu::OWeakObject*>(new AddinDispatcher(context));
}

} // namespace
} // namespace addin

extern "C" SAL_DLLPUBLIC_EXPORT void* component_getFactory(const char* implementationName, void*, void*) {
    // A null name or another implementation's name gets nullptr, so the office does not take this
    // factory for it.
    if (implementationName == nullptr || rtl_str_compare(implementationName, addin::kImplementationName) != 0)
        return nullptr;
    const Reference<css::lang::XSingleComponentFactory> factory = ::cppu::createSingleComponentFactory(
        addin::CreateDispatcher, OUString::createFromAscii(addin::kImplementationName),
        addin::AddinDispatcher::ServiceNames());
    if (!factory.is()) return nullptr;
    // The local Reference drops its own hold when the function returns; the extra acquire gives
    // the caller the reference that the raw pointer carries.
    factory->acquire();
    return factory.get();
}

// Reports the C++ binding this library was built for, so the office loads it in the matching
// environment.
extern "C" SAL_DLLPUBLIC_EXPORT void component_getImplementationEnvironment(const char** environmentTypeName,
                                                                            uno_Environment**) {
    *environmentTypeName = CPPU_CURRENT_LANGUAGE_BINDING_NAME;
}
