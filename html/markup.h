// The markup that is not a tag. A document keeps no node for it, but its content stays in the text
// buffer, where rules may read it.
//
// Each function reads from the '<' at which the lexer stands and answers what it has read: none if
// the input ends first, except that a comment may run to the end.
#pragma once

#include "html/lexer.h"

// "<!--". A start or end tag named `pending_name` ends it too, and is left unread.
html_node_kind html_read_comment(html_lexer& lexer, text_span pending_name);
// "<![" or "<!--[": a marked section or CDATA.
html_node_kind html_read_section(html_lexer& lexer);
// "<?": a processing instruction, a PHP block or an XML declaration.
html_node_kind html_read_instruction(html_lexer& lexer);
// "<%"
html_node_kind html_read_asp(html_lexer& lexer);
// "<#"
html_node_kind html_read_jste(html_lexer& lexer);
// "<!d", which leaves nothing behind.
void html_skip_doctype(html_lexer& lexer);
