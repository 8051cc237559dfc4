/*
 * Turns a list's name into its Qt resource path: "Emoji" becomes ":/lists/Emoji.plist".
 */
#include "foundation/records/BundleList.h"

#include "platform/system/PropertyList.h"

Value bundleList(const QString &name)
{
    return propertyList::read(":/lists/" + name + ".plist");
}
