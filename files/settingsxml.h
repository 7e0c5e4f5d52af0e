#pragma once
// settings.xml as Qt's XML reader can take it: the bytes of the file, made
// so that the reader reads every character as it stands, or a refusal that
// says what stands where.
#include <QByteArray>
#include <QString>

namespace settingsxml {

// Qt's XML reader cuts a character reference above U+FFFF to its low 16
// bits (one beyond Unicode too, to whatever is left), also inside a DOCTYPE
// declaration; ends the whole file at a raw U+FFFE or U+FFFF, which it uses
// as its own end markers, and at a reference to either inside a
// declaration; and reads the bytes of a raw surrogate as U+FFFD. So in
// `bytes`, written to *readable:
// - a reference above U+FFFF, in a setting's text, an attribute or a
//   declaration's quoted text, becomes the references of its surrogate
//   pair, which the reader joins; so does one that an entity's text writes
//   through "&#38;", which the reader reads where the entity is used;
// - within a setting's text, a raw character that a file cannot hold
//   (xmltext::holdable) becomes its reference, so that the setting holds
//   that character and is mended and told as any other.
// False, with why in *problem (the character and its line and column), on
// a reference beyond Unicode (written directly or through an entity's
// text), one an entity's text leaves open (read on past the entity where it
// is used), a reference to U+FFFE or U+FFFF inside a declaration, or a raw U+FFFE or U+FFFF anywhere but in a setting's text
// (a comment, an attribute, an element's name): written back there it would
// break the file again. Elsewhere a raw control character or surrogate is
// left as it stands, as the reader takes it. A file in UTF-16 or UTF-32, or
// declared in another encoding than UTF-8, has only its references read.
bool readable(const QByteArray &bytes, QByteArray *readable, QString *problem);

} // namespace settingsxml
