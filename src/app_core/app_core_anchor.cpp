// Keeps the app_core library non-empty while its services are few.
namespace app_core_anchor {
int anchor = 0;
}
