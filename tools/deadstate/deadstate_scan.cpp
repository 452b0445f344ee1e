// Scans translation units with clang and prints, for every data member and global declared under
// <root>/src/, how code under <root>/src/ touches it: read, written or both. deadstate.py runs many
// of these in parallel and joins their output into findings.
//
// Output lines (tab separated):
//   C  <record>  <file:line>  <fields>  <direct bases, comma separated>
//   F  <key>  <record>::<name>  <file:line>
//   G  <key>  <name>  <file:line>
//   U  <key>  <bits>                    bits: 1 read, 2 written, 4 cleared (set to zero or empty)
//   Z  <key>                            starts at a value other than zero (its initialiser)
//   P  <key>  <from>  <to>  <size>      bytes [from, to) of an array of <size> bytes were copied in
//   A  <ref key>  <target key>  <bits a read of the reference gives>  <bits a write gives>
//   M  <record>  <bits>                 the whole object was memset/memcpy'd
//   S  <record>                         a global object of this class is defined
//   D  <fn key>  <name>  <qualified name>  <(parameters)>  <file:line>   a function defined outside src/platform/
//   R  <fn key>                         a function is referenced (called, its address taken, named in a table)
//   N  <name>                           a member named so is called from code whose callee is not known yet
//   O  <fn key>  <overridden fn key>    a method overrides another ('*' when that one lies outside src/)
//   T  <fn key>                         a declaration of the function is marked as a test seam
#include <clang/AST/ASTConsumer.h>
#include <clang/AST/ASTContext.h>
#include <clang/AST/DeclCXX.h>
#include <clang/AST/DeclTemplate.h>
#include <clang/AST/ExprCXX.h>
#include <clang/AST/RecursiveASTVisitor.h>
#include <clang/AST/StmtCXX.h>
#include <clang/Frontend/CompilerInstance.h>
#include <clang/Frontend/FrontendAction.h>
#include <clang/Index/USRGeneration.h>
#include <clang/Tooling/ArgumentsAdjusters.h>
#include <clang/Tooling/CompilationDatabase.h>
#include <clang/Tooling/Tooling.h>
#include <llvm/Support/FileSystem.h>
#include <llvm/Support/raw_ostream.h>

#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

using namespace clang;

namespace {

// kClear: set to zero or to its empty state (memset 0, `= {}`, `clear()`): a write only of state
// that starts at another value.
enum Mode : unsigned { kNone = 0, kRead = 1, kWrite = 2, kReadWrite = 3, kClear = 4 };

// Shared by every translation unit one process scans, so inline code from headers is walked once.
struct Facts {
    std::string root; // absolute, with a trailing '/'
    // A set removes the duplicates that arise when a header is seen by many translation units, and
    // it keeps the output in a stable order.
    std::set<std::string> lines;
    // Mode bits by entity key, joined with OR over everything scanned; main prints them as the U
    // lines.
    std::map<std::string, unsigned> uses;
    // Keys made by FirstTime. They are strings because AST pointers do not outlive their
    // translation unit.
    std::unordered_set<std::string> walked;
};

// Looks at one pointer level and at the pointee, not the pointer: true for `const char*`, false
// for `char* const` and `const char**`. Anything that is not a pointer gives false, which callers
// take as possibly changed.
bool PointeeIsConst(QualType t) {
    t = t.getNonReferenceType();
    if (const auto* p = t->getAs<PointerType>())
        return p->getPointeeType().isConstQualified();
    return false;
}

bool RefersToConst(QualType t) {
    if (const auto* r = t->getAs<ReferenceType>())
        return r->getPointeeType().isConstQualified();
    return false;
}

// Member functions that only change the object, whatever they return.
bool IsMutator(llvm::StringRef name) {
    static const std::set<std::string> k = {
        "push_back", "emplace_back", "push_front",    "emplace_front", "pop_back",    "pop_front",
        "clear",     "insert",       "emplace",       "emplace_hint",  "try_emplace", "insert_or_assign",
        "erase",     "resize",       "reserve",       "assign",        "fill",        "reset",
        "push",      "pop",          "shrink_to_fit", "append",        "set",
    };
    return k.count(name.str()) != 0;
}

// Member functions whose result is a reference into the object: the object is touched as the result is.
bool IsAccessor(const CXXMethodDecl* md) {
    if (!md->getReturnType()->isReferenceType() && !md->getReturnType()->isPointerType())
        return false;
    if (md->getOverloadedOperator() == OO_Subscript || md->getOverloadedOperator() == OO_Star ||
        md->getOverloadedOperator() == OO_Arrow)
        return true;
    if (!md->getIdentifier())
        return false;
    static const std::set<std::string> k = {"at", "front", "back", "data", "value", "get", "operator*"};
    return k.count(md->getName().str()) != 0;
}

// Works on one translation unit. The Visitor hands it declarations: the Declare methods describe
// them as lines in Facts, and the Walk methods go through initialisers and bodies. Walk passes a
// mode down the expression tree that says what the surrounding code does with the value, and
// Record stores it when a member or global is reached. Function references are found in a separate
// pass, FindReferences. Its caches hold AST pointers and file ids, so a Scanner cannot be reused
// for another unit.
class Scanner {
public:
    Scanner(ASTContext& ctx, Facts& facts) : m_ctx(ctx), m_sm(ctx.getSourceManager()), m_facts(facts) {
        m_policy = std::make_unique<PrintingPolicy>(ctx.getLangOpts());
        m_policy->AnonymousTagLocations = false;
        // Anonymous namespaces are left out of printed names, so two files may each give the name
        // `g_n`. VarKey and FunctionKey add the path for internal linkage to keep such names
        // apart.
        m_policy->SuppressUnwrittenScope = true;
    }

    // Path relative to the root if the location lies in <root>/src/, else empty.
    const std::string& SrcPath(SourceLocation loc) {
        static const std::string empty;
        if (loc.isInvalid())
            return empty;
        // A location inside a macro is first mapped to the place in the file where the macro is
        // used.
        FileID fid = m_sm.getFileID(m_sm.getFileLoc(loc));
        auto it = m_files.find(fid.getHashValue());
        if (it != m_files.end())
            return it->second;
        std::string rel;
        if (const FileEntry* fe = m_sm.getFileEntryForID(fid)) {
            llvm::SmallString<256> real;
            // real_path returns an error code, so a true result means failure and the name is used
            // as it stands. Resolving links matters because main resolves the root the same way,
            // and the prefix comparison would fail otherwise.
            if (llvm::sys::fs::real_path(fe->getName(), real))
                real = fe->getName();
            std::string path(real.str());
            // The root ends in a slash, so `/w/p/` does not match `/w/p2/src/a.h`. From
            // `/w/p/src/a.h` remains `src/a.h`, while `/w/p/tests/a.cpp` is turned back into the
            // empty path.
            if (path.compare(0, m_facts.root.size(), m_facts.root) == 0) {
                rel = path.substr(m_facts.root.size());
                if (rel.compare(0, 4, "src/") != 0)
                    rel.clear();
            }
        }
        return m_files.emplace(fid.getHashValue(), rel).first->second;
    }

    std::string Where(SourceLocation loc) {
        SourceLocation f = m_sm.getFileLoc(loc);
        return SrcPath(f) + ":" + std::to_string(m_sm.getPresumedLineNumber(f));
    }

    std::string QualName(const NamedDecl* d) {
        std::string s;
        llvm::raw_string_ostream os(s);
        d->printQualifiedName(os, *m_policy);
        return os.str();
    }

    // The nearest named record a field belongs to (anonymous structs and unions fold into it).
    const RecordDecl* OwnerRecord(const DeclContext* dc) {
        const RecordDecl* rd = dyn_cast<RecordDecl>(dc);
        while (rd && rd->isAnonymousStructOrUnion() && isa<RecordDecl>(rd->getParent()))
            rd = cast<RecordDecl>(rd->getParent());
        return rd;
    }

    std::string RecordName(const RecordDecl* rd) {
        // Instances are reported under their template: `Pool<int>` and `Pool<float>` both become
        // `Pool`.
        if (const auto* pInstance = dyn_cast<ClassTemplateSpecializationDecl>(rd))
            return QualName(pInstance->getSpecializedTemplate());
        return QualName(rd);
    }

    // Path, byte offset and name, such as `src/a.h:120:m_n`. The offset is the same in each
    // translation unit that includes the header, and an instantiated field keeps the location of
    // the template's field, so their uses meet under one key. Keys change when the file is edited,
    // so output of scans from different states of the tree must not be mixed.
    std::string FieldKey(const FieldDecl* fd) {
        SourceLocation f = m_sm.getFileLoc(fd->getLocation());
        return SrcPath(f) + ":" + std::to_string(m_sm.getFileOffset(f)) + ":" + fd->getName().str();
    }

    // Namespace-scope variables and static data members; empty key for anything else.
    std::string VarKey(const VarDecl* vd) {
        if (!vd->hasGlobalStorage() || vd->isStaticLocal())
            return {};
        if (!vd->isFileVarDecl() && !vd->isStaticDataMember())
            return {};
        const VarDecl* canon = vd->getCanonicalDecl();
        if (SrcPath(canon->getLocation()).empty())
            return {};
        if (const VarDecl* pattern = vd->getTemplateInstantiationPattern())
            canon = pattern->getCanonicalDecl();
        std::string key = QualName(canon);
        if (!canon->isExternallyVisible())
            key += "@" + SrcPath(canon->getLocation());
        return key;
    }

    std::string EntityKey(const ValueDecl* d) {
        if (const auto* fd = dyn_cast<FieldDecl>(d)) {
            if (SrcPath(fd->getLocation()).empty())
                return {};
            return FieldKey(fd);
        }
        if (const auto* vd = dyn_cast<VarDecl>(d))
            return VarKey(vd);
        return {};
    }

    // The one place where uses are stored. While a Collect is active they go into its list and
    // leave the totals alone, which lets Alias try out an expression without counting it. Modes
    // add up: a member read in one place and cleared in another ends with 1 | 4 = 5.
    void Record(const std::string& key, unsigned mode) {
        if (key.empty() || mode == kNone)
            return;
        if (m_collect) {
            m_collect->push_back({key, mode});
            return;
        }
        m_facts.uses[key] |= mode;
    }

    // ---- functions --------------------------------------------------------------------------------

    // An instance of a template counts as the template it was made from.
    const FunctionDecl* FunctionOrigin(const FunctionDecl* fd) {
        for (int i = 0; i < 8; ++i) {
            const FunctionDecl* p = fd->getTemplateInstantiationPattern(false);
            if (!p || p == fd)
                break;
            fd = p;
        }
        return fd->getCanonicalDecl();
    }

    // The same function gets the same key in every translation unit; empty outside src/.
    const std::string& FunctionKey(const FunctionDecl* fd) {
        auto it = m_fnKeys.find(fd);
        if (it != m_fnKeys.end())
            return it->second;
        const FunctionDecl* origin = FunctionOrigin(fd);
        std::string key;
        if (!SrcPath(origin->getLocation()).empty()) {
            llvm::SmallString<128> usr;
            if (!index::generateUSRForDecl(origin, usr))
                key = std::string(usr.str());
            else
                key = QualName(origin);
            if (!origin->isExternallyVisible())
                key += "@" + SrcPath(origin->getLocation());
        }
        return m_fnKeys.emplace(fd, key).first->second;
    }

    // Constructors, destructors, operators and lambdas are reached by the language, not by name.
    bool ReportableKind(const FunctionDecl* fd) {
        if (isa<CXXConstructorDecl, CXXDestructorDecl, CXXConversionDecl, CXXDeductionGuideDecl>(fd))
            return false;
        if (fd->isOverloadedOperator() || fd->getLiteralIdentifier() || !fd->getIdentifier() || fd->isMain())
            return false;
        if (const auto* md = dyn_cast<CXXMethodDecl>(fd); md && md->getParent()->isLambda())
            return false;
        return true;
    }

    // Class-qualified name without namespaces: `KXHuman::PlayMotion`, `DecodeChatCommand`.
    std::string ShortFunctionName(const FunctionDecl* fd) {
        std::string s = fd->getNameAsString();
        for (const DeclContext* dc = fd->getDeclContext(); dc; dc = dc->getParent()) {
            if (isa<FunctionDecl>(dc))
                break;
            if (const auto* rd = dyn_cast<RecordDecl>(dc); rd && rd->getIdentifier())
                s = rd->getName().str() + "::" + s;
        }
        return s;
    }

    std::string Parameters(const FunctionDecl* fd) {
        std::string s = "(";
        for (unsigned i = 0; i < fd->getNumParams(); ++i) {
            if (i)
                s += ", ";
            std::string t = fd->getParamDecl(i)->getType().getAsString(*m_policy);
            // Closes the gap clang prints before `*` and `&`: `const Foo &` becomes `const Foo&`.
            // The loop runs until neither pattern is found.
            for (size_t at; (at = t.find(" *")) != std::string::npos || (at = t.find(" &")) != std::string::npos;)
                t.erase(at, 1);
            s += t;
        }
        s += ")";
        if (const auto* md = dyn_cast<CXXMethodDecl>(fd); md && md->isConst())
            s += " const";
        return s;
    }

    // A `// ... test seam ...` comment on the declaration's lines or on the line right above it.
    bool SeamMarked(const FunctionDecl* fd) {
        SourceLocation begin = fd->getBeginLoc();
        if (const FunctionTemplateDecl* t = fd->getDescribedFunctionTemplate())
            begin = t->getBeginLoc();
        SourceLocation name = m_sm.getFileLoc(fd->getLocation());
        begin = m_sm.getFileLoc(begin);
        SourceLocation end =
            fd->doesThisDeclarationHaveABody() && fd->getBody() ? fd->getBody()->getBeginLoc() : fd->getEndLoc();
        end = m_sm.getFileLoc(end);
        // A declaration put together by macros may begin or end in another file. Line numbers
        // would not be comparable then, so that end falls back to the line of the name.
        FileID fid = m_sm.getFileID(name);
        if (m_sm.getFileID(begin) != fid)
            begin = name;
        if (m_sm.getFileID(end) != fid)
            end = name;
        bool invalid = false;
        llvm::StringRef buf = m_sm.getBufferData(fid, &invalid);
        if (invalid)
            return false;
        unsigned first = m_sm.getLineNumber(fid, m_sm.getFileOffset(begin));
        unsigned last = m_sm.getLineNumber(fid, m_sm.getFileOffset(end));
        // The line above counts when it is a comment of its own, not another declaration's tail.
        unsigned above = first > 1 ? first - 1 : first;
        // Looks at no more than 40 lines past the first, which bounds the work for very long
        // declarations.
        for (unsigned line = above; line <= last && line <= first + 40; ++line) {
            SourceLocation at = m_sm.translateLineCol(fid, line, 1);
            size_t from = m_sm.getFileOffset(at);
            if (from >= buf.size())
                break;
            llvm::StringRef text = buf.substr(from, buf.find('\n', from) - from);
            size_t c = text.find("//");
            if (c == llvm::StringRef::npos || (line < first && !text.ltrim().startswith("//")))
                continue;
            if (text.substr(c).lower().find("test seam") != std::string::npos)
                return true;
        }
        return false;
    }

    // The order of the early returns decides what is emitted. Overrides are noted first, for
    // instances of templates as well. The seam mark is looked up on each declaration, so a
    // prototype in a header can carry it. The D line comes last and needs a body outside
    // src/platform/ and a name that can be reported.
    void DeclareFunction(const FunctionDecl* fd) {
        if (fd->isImplicit())
            return;
        const std::string& path = SrcPath(fd->getLocation());
        if (path.empty())
            return;
        const std::string& key = FunctionKey(fd);
        if (key.empty())
            return;
        if (const auto* md = dyn_cast<CXXMethodDecl>(fd)) {
            for (const CXXMethodDecl* base : md->overridden_methods()) {
                const std::string& b = FunctionKey(base);
                // A base method without a key lies outside src/ and is written as `*`: code there
                // can call the override without any reference under src/.
                m_facts.lines.insert("O\t" + key + "\t" + (b.empty() ? std::string("*") : b));
            }
        }
        if (fd->isTemplateInstantiation())
            return;
        // The prefix "s" keeps this entry apart from the "f" entry of WalkFunction. With a shared
        // prefix, looking for the mark would stop the body from being walked.
        if (FirstTime(fd, "s") && SeamMarked(fd))
            m_facts.lines.insert("T\t" + key);
        if (!fd->doesThisDeclarationHaveABody() || fd->isDefaulted() || fd->isDeleted())
            return;
        if (path.compare(0, 13, "src/platform/") == 0 || !ReportableKind(fd))
            return;
        m_facts.lines.insert("D\t" + key + "\t" + ShortFunctionName(fd) + "\t" + QualName(fd) + "\t" + Parameters(fd) +
                             "\t" + Where(fd->getLocation()));
    }

    // Recursion is recognised by comparing with m_self, which WalkFunction sets through Self.
    // Outside a function m_self is empty, and an empty key has been turned away already.
    void Refer(const FunctionDecl* fd) {
        const std::string& key = FunctionKey(fd);
        if (key.empty() || key == m_self)
            return; // a function that calls itself is not reached by that
        m_facts.lines.insert("R\t" + key);
    }

    void ReferByName(const std::string& name) { m_facts.lines.insert("N\t" + name); }

    // Every function the code names: calls, addresses, table entries, implicit calls of range-for.
    void FindReferences(const Stmt* s);

    // Sets the current function for a scope and restores the previous one. Nesting happens when a
    // class declared inside a function body has its own methods walked. The old value is moved out
    // in the initialiser list, before the constructor's body assigns the new one.
    struct Self {
        Self(Scanner* s, std::string key) : m_s(s), m_prev(std::move(s->m_self)) { s->m_self = std::move(key); }
        ~Self() { m_s->m_self = std::move(m_prev); }
        Scanner* m_s;
        std::string m_prev;
    };

    // ---- declarations -------------------------------------------------------------------------

    void DeclareRecord(const CXXRecordDecl* rd) {
        if (!rd->isThisDeclarationADefinition() || rd->isAnonymousStructOrUnion() || rd->isLambda())
            return;
        if (isa<ClassTemplateSpecializationDecl>(rd))
            return;
        if (SrcPath(rd->getLocation()).empty())
            return;
        unsigned fields = 0;
        std::function<void(const RecordDecl*)> count = [&](const RecordDecl* r) {
            for (const FieldDecl* fd : r->fields()) {
                ++fields;
                // An anonymous struct or union is counted as a field and then opened up, so the
                // fields inside it add to the total of the enclosing record.
                if (fd->isAnonymousStructOrUnion())
                    if (const RecordDecl* inner = fd->getType()->getAsRecordDecl())
                        count(inner);
            }
        };
        count(rd);
        std::string bases;
        for (const CXXBaseSpecifier& b : rd->bases()) {
            const CXXRecordDecl* bd = b.getType()->getAsCXXRecordDecl();
            // A base that depends on a template parameter has no class yet and is left out of the
            // list.
            if (!bd)
                continue;
            if (!bases.empty())
                bases += ",";
            bases += RecordName(bd);
        }
        m_facts.lines.insert("C\t" + RecordName(rd) + "\t" + Where(rd->getLocation()) + "\t" + std::to_string(fields) +
                             "\t" + bases);
    }

    void DeclareField(const FieldDecl* fd) {
        if (SrcPath(fd->getLocation()).empty())
            return;
        if (fd->isAnonymousStructOrUnion() || fd->isUnnamedBitfield() || !fd->getIdentifier())
            return;
        const auto* owner = OwnerRecord(fd->getParent());
        // Fields of specialisations are skipped here, while uses of an instantiated field still
        // reach the key of the template's field.
        if (!owner || isa<ClassTemplateSpecializationDecl>(fd->getParent()))
            return;
        QualType t = fd->getType();
        // References name other state; const members are fixed at construction.
        if (t->isReferenceType()) {
            // A reference member gets no F line. Reads and writes through it belong to what it is
            // bound to, which Alias writes down.
            if (const Expr* init = fd->getInClassInitializer())
                Alias(FieldKey(fd), init);
            return;
        }
        if (t.isConstQualified())
            return;
        // A start value other than zero is noted because clearing such a member later does change
        // it, while clearing one that starts at zero tells nothing new.
        if (const Expr* init = fd->getInClassInitializer(); init && !IsZeroValue(init))
            m_facts.lines.insert("Z\t" + FieldKey(fd));
        m_facts.lines.insert("F\t" + FieldKey(fd) + "\t" + RecordName(owner) + "::" + fd->getName().str() + "\t" +
                             Where(fd->getLocation()));
    }

    void DeclareVar(const VarDecl* vd) {
        std::string key = VarKey(vd);
        if (key.empty())
            return;
        QualType t = vd->getType();
        // References come before the const tests, as they are passed on as aliases and not
        // reported themselves.
        if (t->isReferenceType()) {
            if (const Expr* init = vd->getInit())
                Alias(key, init);
            return;
        }
        if (vd->isConstexpr() || t.isConstQualified() || t->isFunctionType())
            return;
        // Const on an array sits on its elements, so a const table needs this test as well.
        if (t->isArrayType() && m_ctx.getBaseElementType(t).isConstQualified())
            return;
        // An `extern` declaration ends here, and the line comes from the definition.
        if (vd->isThisDeclarationADefinition() != VarDecl::Definition)
            return;
        // A class whose one object is a global holds global state: its members are checked too
        // (arrays of records are tables, filled from files as wholes).
        if (const CXXRecordDecl* rd = t->getAsCXXRecordDecl())
            if (!vd->isStaticDataMember() && !SrcPath(rd->getLocation()).empty())
                m_facts.lines.insert("S\t" + RecordName(rd));
        if (const Expr* init = vd->getInit(); init && !IsZeroValue(init))
            m_facts.lines.insert("Z\t" + key);
        std::string name = QualName(vd);
        // Static members are listed as F with their class, other globals as G. A global with
        // internal linkage also shows its file in the name, since several files may use the same
        // one.
        if (vd->isStaticDataMember()) {
            const auto* owner = OwnerRecord(vd->getDeclContext());
            if (!owner)
                return;
            m_facts.lines.insert("F\t" + key + "\t" + name + "\t" + Where(vd->getCanonicalDecl()->getLocation()));
        } else {
            if (!vd->isExternallyVisible())
                name += "@" + SrcPath(vd->getLocation());
            m_facts.lines.insert("G\t" + key + "\t" + name + "\t" + Where(vd->getLocation()));
        }
    }

    // A reference bound to an lvalue: what reading and what writing through it touch.
    void Alias(const std::string& ref, const Expr* init) {
        if (ref.empty())
            return;
        init = init->IgnoreImplicit();
        // A reference bound to a temporary names no other state, so the expression is walked like
        // ordinary code.
        if (!init->isGLValue()) {
            Walk(init, kNone);
            return;
        }
        std::vector<std::pair<std::string, unsigned>> onRead, onWrite;
        {
            Collect c(this, &onRead);
            Walk(init, kRead);
        }
        {
            Collect c(this, &onWrite);
            Walk(init, kWrite);
        }
        std::map<std::string, std::pair<unsigned, unsigned>> targets;
        for (auto& [k, m] : onRead)
            targets[k].first |= m;
        for (auto& [k, m] : onWrite)
            targets[k].second |= m;
        for (auto& [k, rw] : targets)
            m_facts.lines.insert("A\t" + ref + "\t" + k + "\t" + std::to_string(rw.first) + "\t" +
                                 std::to_string(rw.second));
    }

    // ---- code -------------------------------------------------------------------------------------

    bool FirstTime(const Decl* d, const char* what) {
        SourceLocation f = m_sm.getFileLoc(d->getLocation());
        std::string key = std::string(what) + SrcPath(f) + ":" + std::to_string(m_sm.getFileOffset(f));
        if (const auto* fd = dyn_cast<FunctionDecl>(d)) {
            key += fd->getType().getAsString();
            if (const TemplateArgumentList* args = fd->getTemplateSpecializationArgs()) {
                std::string s;
                llvm::raw_string_ostream os(s);
                for (const TemplateArgument& a : args->asArray()) {
                    a.print(*m_policy, os, true);
                    os << ",";
                }
                key += os.str();
            }
            if (const auto* md = dyn_cast<CXXMethodDecl>(fd))
                key += RecordName(md->getParent());
        }
        return m_facts.walked.insert(key).second;
    }

    void WalkFunction(const FunctionDecl* fd) {
        // Templates that are not instantiated are skipped, as their types and callees are still
        // open. Their instances arrive here separately through the Visitor.
        if (!fd->doesThisDeclarationHaveABody() || fd->isImplicit() || fd->isDependentContext())
            return;
        if (fd->isDefaulted())
            return;
        if (SrcPath(fd->getLocation()).empty())
            return;
        if (!FirstTime(fd, "f"))
            return;
        Self self(this, FunctionKey(fd));
        // A stack, since functions and lambdas can nest. The return statement needs the innermost
        // return type to tell whether a reference or pointer into the state leaves the function.
        m_returns.push_back(fd->getReturnType());
        if (const auto* cd = dyn_cast<CXXConstructorDecl>(fd)) {
            for (const CXXCtorInitializer* init : cd->inits()) {
                // Initialisers the compiler added are left out; those written at the member itself
                // are handled by WalkFieldInit.
                if (!init->isWritten())
                    continue;
                const Expr* e = init->getInit();
                // Null for a base class or a delegated constructor; then just the arguments are
                // walked.
                if (const FieldDecl* member = init->getAnyMember()) {
                    if (member->getType()->isReferenceType()) {
                        if (!SrcPath(member->getLocation()).empty())
                            Alias(FieldKey(member), e);
                        continue;
                    }
                    // `m_n(n)` counts as a write. `m_n(-1)` is a default and gives a Z line, and
                    // `m_n(0)` gives nothing, because zero is the assumed start.
                    if (!IsConstantInit(e))
                        Record(EntityKey(member), kWrite);
                    else if (!IsZeroValue(e) && !EntityKey(member).empty())
                        m_facts.lines.insert("Z\t" + EntityKey(member));
                }
                Walk(e, kNone);
                FindReferences(e);
            }
        }
        // Default arguments are evaluated at the call but spelled here. Those not parsed or
        // instantiated yet have no expression to ask for, so they must be ruled out first.
        for (const ParmVarDecl* p : fd->parameters())
            if (p->hasDefaultArg() && !p->hasUnparsedDefaultArg() && !p->hasUninstantiatedDefaultArg()) {
                Walk(p->getDefaultArg(), kNone);
                FindReferences(p->getDefaultArg());
            }
        Walk(fd->getBody(), kNone);
        FindReferences(fd->getBody());
        m_returns.pop_back();
    }

    void WalkFieldInit(const FieldDecl* fd) {
        const Expr* init = fd->getInClassInitializer();
        // Reference members are left to DeclareField, which turns their initialiser into an alias.
        if (!init || fd->getType()->isReferenceType())
            return;
        if (SrcPath(fd->getLocation()).empty() || !FirstTime(fd, "i"))
            return;
        Walk(init, kNone);
        FindReferences(init);
    }

    void WalkVarInit(const VarDecl* vd) {
        if (!vd->hasGlobalStorage() || vd->isStaticLocal() || !vd->getInit())
            return;
        if (vd->getType()->isReferenceType() || vd->isTemplated())
            return;
        if (SrcPath(vd->getLocation()).empty() || !FirstTime(vd, "v"))
            return;
        Walk(vd->getInit(), kNone);
        FindReferences(vd->getInit());
    }

    // Zero, null, false, `{}`, `T{}` or `T()`: the value a cleared object has.
    bool IsZeroValue(const Expr* e) {
        if (!e)
            return false;
        // Casts, temporaries and parentheses can wrap each other in any order, so they are peeled
        // off until none is left.
        for (;;) {
            e = e->IgnoreImplicit()->IgnoreParens();
            if (const auto* fc = dyn_cast<CXXFunctionalCastExpr>(e))
                e = fc->getSubExpr();
            else if (const auto* bt = dyn_cast<CXXBindTemporaryExpr>(e))
                e = bt->getSubExpr();
            else
                break;
        }
        if (isa<ImplicitValueInitExpr, CXXScalarValueInitExpr, CXXNullPtrLiteralExpr, GNUNullExpr>(e))
            return true;
        if (const auto* il = dyn_cast<InitListExpr>(e)) {
            for (const Expr* a : il->inits())
                if (!IsZeroValue(a))
                    return false;
            return true;
        }
        if (const auto* ce = dyn_cast<CXXConstructExpr>(e)) {
            // Default arguments are not counted, as they were not written: `T{}` stays an empty
            // construction even when the constructor has parameters. One argument to a copy or
            // move constructor is looked through to the value being copied.
            unsigned n = 0;
            for (const Expr* a : ce->arguments())
                if (!isa<CXXDefaultArgExpr>(a))
                    ++n;
            if (n == 0)
                return true;
            if (n == 1 && (ce->getConstructor()->isCopyOrMoveConstructor()))
                return IsZeroValue(ce->getArg(0));
            return false;
        }
        // Dependent expressions have to be sorted out before the evaluation, which does not accept
        // them. Class objects have no single scalar to compare.
        if (e->isValueDependent() || e->isTypeDependent() || e->getType()->isRecordType())
            return false;
        Expr::EvalResult r;
        if (!e->EvaluateAsRValue(r, m_ctx) || r.HasSideEffects)
            return false;
        if (r.Val.isInt())
            return r.Val.getInt().isZero();
        if (r.Val.isFloat())
            return r.Val.getFloat().isZero();
        if (r.Val.isLValue())
            return r.Val.isNullPointer();
        return false;
    }

    // The scalar constant an initialiser gives, if it gives one.
    bool ConstantValue(const Expr* e, llvm::APSInt& out) {
        if (!e || e->isValueDependent() || e->isTypeDependent() || !e->getType()->isIntegralOrEnumerationType())
            return false;
        Expr::EvalResult r;
        if (!e->EvaluateAsRValue(r, m_ctx) || r.HasSideEffects || !r.Val.isInt())
            return false;
        out = r.Val.getInt();
        return true;
    }

    // `m_nMode = -1` where the member starts at -1: it is put back, not given a value.
    bool ResetsToStart(const Expr* lhs, const Expr* rhs) {
        lhs = lhs->IgnoreParenImpCasts();
        const Expr* init = nullptr;
        if (const auto* me = dyn_cast<MemberExpr>(lhs)) {
            if (const auto* fd = dyn_cast<FieldDecl>(me->getMemberDecl()))
                init = fd->getInClassInitializer();
        } else if (const auto* dr = dyn_cast<DeclRefExpr>(lhs)) {
            const VarDecl* def = nullptr;
            if (const auto* vd = dyn_cast<VarDecl>(dr->getDecl()); vd && !VarKey(vd).empty())
                init = vd->getAnyInitializer(def);
        }
        llvm::APSInt a, b;
        if (!init || !ConstantValue(init, a) || !ConstantValue(rhs, b))
            return false;
        return llvm::APSInt::isSameValue(a, b);
    }

    // A constructor's member initialiser made only of constants sets a default, not state.
    bool IsConstantInit(const Expr* e) {
        e = e->IgnoreImplicit();
        if (isa<ImplicitValueInitExpr, CXXScalarValueInitExpr>(e))
            return true;
        if (const auto* ce = dyn_cast<CXXConstructExpr>(e)) {
            for (const Expr* a : ce->arguments())
                if (!isa<CXXDefaultArgExpr>(a) && !IsConstantInit(a))
                    return false;
            return true;
        }
        if (const auto* il = dyn_cast<InitListExpr>(e)) {
            for (const Expr* a : il->inits())
                if (!IsConstantInit(a))
                    return false;
            return true;
        }
        if (const auto* pl = dyn_cast<ParenListExpr>(e)) {
            for (const Expr* a : const_cast<ParenListExpr*>(pl)->exprs())
                if (!IsConstantInit(a))
                    return false;
            return true;
        }
        if (e->isValueDependent() || e->isTypeDependent())
            return false;
        return e->isEvaluatable(m_ctx) || isa<StringLiteral, CXXNullPtrLiteralExpr>(e->IgnoreParenCasts());
    }

    // How the object (for a glvalue) or the pointee (for a pointer) is touched by its parent.
    void WalkChildren(const Stmt* s) {
        for (const Stmt* c : s->children())
            Walk(c, Default(c));
    }

    // The mode for an expression whose surroundings say nothing about its use. An lvalue counts as
    // read and written, so doubt does not make a member look unused. Other values start at none,
    // and the loads inside them record their own reads.
    static unsigned Default(const Stmt* c) {
        const auto* e = dyn_cast_or_null<Expr>(c);
        return e && e->isGLValue() ? kReadWrite : kNone;
    }

    // Arguments bound to parameters: a non-const reference or pointer parameter may change them.
    void WalkArgs(const FunctionProtoType* proto, llvm::ArrayRef<const Expr*> args, unsigned skip) {
        for (unsigned i = 0; i < args.size(); ++i) {
            const Expr* a = args[i];
            unsigned pi = i + skip;
            if (isa<CXXDefaultArgExpr>(a)) {
                Walk(a, kNone);
                continue;
            }
            if (!proto || pi >= proto->getNumParams()) {
                Walk(a, a->isGLValue() ? kReadWrite : kRead); // variadic: printf-style reads
                continue;
            }
            QualType pt = proto->getParamType(pi);
            if (pt->isReferenceType())
                Walk(a, RefersToConst(pt) ? kRead : kReadWrite);
            else if (pt->isPointerType())
                Walk(a, PointeeIsConst(pt) ? kRead : kReadWrite);
            else
                Walk(a, kNone);
        }
    }

    // Without a known function the prototype is taken from the type of the called expression,
    // through a pointer or reference to it. If that gives none, WalkArgs treats the arguments as
    // it does variadic ones.
    static const FunctionProtoType* ProtoOf(const Expr* callee, const FunctionDecl* fd) {
        if (fd)
            return fd->getType()->getAs<FunctionProtoType>();
        if (!callee)
            return nullptr;
        QualType t = callee->getType();
        if (const auto* p = t->getAs<PointerType>())
            t = p->getPointeeType();
        if (const auto* r = t->getAs<ReferenceType>())
            t = r->getPointeeType();
        return t->getAs<FunctionProtoType>();
    }

    // The array member or global a copy's destination points into, and the byte offset there.
    const ValueDecl* ArrayTarget(const Expr* e, int64_t& offset) {
        e = e->IgnoreParens();
        if (const auto* ce = dyn_cast<CastExpr>(e)) {
            if (ce->getCastKind() == CK_ArrayToPointerDecay) {
                const Expr* sub = ce->getSubExpr()->IgnoreParens();
                const ValueDecl* d = nullptr;
                if (const auto* me = dyn_cast<MemberExpr>(sub))
                    d = me->getMemberDecl();
                else if (const auto* dr = dyn_cast<DeclRefExpr>(sub))
                    d = dr->getDecl();
                if (!d || !isa<FieldDecl, VarDecl>(d) || !m_ctx.getAsConstantArrayType(d->getType()) ||
                    EntityKey(d).empty())
                    return nullptr;
                offset = 0;
                m_arrayExpr = sub;
                return d;
            }
            if (ce->getCastKind() == CK_BitCast || ce->getCastKind() == CK_NoOp)
                return ArrayTarget(ce->getSubExpr(), offset);
            return nullptr;
        }
        if (const auto* b = dyn_cast<BinaryOperator>(e); b && b->isAdditiveOp() && b->getType()->isPointerType()) {
            // The pointer can stand on either side of a plus, so both operands are checked.
            const Expr* ptr = b->getLHS()->getType()->isPointerType() ? b->getLHS() : b->getRHS();
            const Expr* idx = ptr == b->getLHS() ? b->getRHS() : b->getLHS();
            llvm::APSInt k;
            QualType pointee = b->getType()->getPointeeType();
            if (!ConstantValue(idx, k) || pointee->isIncompleteType() || pointee->isVoidType())
                return nullptr;
            const ValueDecl* d = ArrayTarget(ptr, offset);
            int64_t step = k.getExtValue() * m_ctx.getTypeSizeInChars(pointee).getQuantity();
            offset += b->getOpcode() == BO_Sub ? -step : step;
            return d;
        }
        if (const auto* u = dyn_cast<UnaryOperator>(e); u && u->getOpcode() == UO_AddrOf) {
            if (const auto* ae = dyn_cast<ArraySubscriptExpr>(u->getSubExpr()->IgnoreParens())) {
                llvm::APSInt k;
                if (!ConstantValue(ae->getIdx(), k))
                    return nullptr;
                const ValueDecl* d = ArrayTarget(ae->getBase(), offset);
                offset += k.getExtValue() * m_ctx.getTypeSizeInChars(ae->getType()).getQuantity();
                return d;
            }
        }
        return nullptr;
    }

    // A copy into some bytes of an array: the array is written only where the copies together cover it.
    // The array's own object (`p->m_aby`) is still walked for what reaching it reads.
    bool PartialCopy(const Expr* dst, const Expr* size) {
        int64_t offset = 0;
        const ValueDecl* d = ArrayTarget(dst, offset);
        llvm::APSInt n;
        if (!d || !ConstantValue(size, n) || m_collect)
            return false;
        int64_t whole = m_ctx.getTypeSizeInChars(d->getType()).getQuantity();
        int64_t end = offset + n.getExtValue();
        // A text copied into all but its last byte keeps that byte as its terminator.
        bool text = m_ctx.getBaseElementType(d->getType())->isCharType();
        if (offset <= 0 && end >= whole - (text ? 1 : 0))
            return false;
        Piece(d, offset, end, whole);
        if (const auto* me = dyn_cast<MemberExpr>(m_arrayExpr))
            Walk(me->getBase(), kNone);
        return true;
    }

    void Piece(const ValueDecl* d, int64_t begin, int64_t end, int64_t whole) {
        m_facts.lines.insert("P\t" + EntityKey(d) + "\t" + std::to_string(begin) + "\t" + std::to_string(end) + "\t" +
                             std::to_string(whole));
    }

    // memset/memcpy of a whole object writes (or reads) every member it has.
    void WholeObject(const Expr* e, unsigned mode) {
        e = e->IgnoreParenCasts();
        QualType t;
        if (isa<CXXThisExpr>(e)) {
            t = e->getType()->getPointeeType();
        } else if (const auto* u = dyn_cast<UnaryOperator>(e); u && u->getOpcode() == UO_AddrOf) {
            t = u->getSubExpr()->getType();
        } else if (e->getType()->isPointerType()) {
            t = e->getType()->getPointeeType();
        }
        if (t.isNull())
            return;
        const CXXRecordDecl* rd = t->getAsCXXRecordDecl();
        if (!rd || SrcPath(rd->getLocation()).empty())
            return;
        if (m_collect)
            return;
        m_facts.lines.insert("M\t" + RecordName(rd) + "\t" + std::to_string(mode));
    }

    // Copy functions, formatters and scanf are handled first, as their parameter types tell less
    // than is known about them. Other calls go by the object and the prototype. The mode matters
    // for accessors, where the use of the result decides how the object is touched.
    void WalkCall(const CallExpr* call, unsigned mode) {
        const FunctionDecl* fd = call->getDirectCallee();
        std::vector<const Expr*> args(call->arg_begin(), call->arg_end());

        if (fd && fd->getIdentifier() && call->getNumArgs() >= 2) {
            llvm::StringRef n = fd->getName();
            bool set = n == "memset" || n == "__builtin_memset";
            bool copy = n == "memcpy" || n == "memmove" || n == "__builtin_memcpy" || n == "__builtin_memmove";
            if (set || copy) {
                // A memset to 0 is a clear and one to another value is a write. A clear does not
                // go through PartialCopy.
                unsigned m = set && IsZeroValue(args[1]) ? kClear : kWrite;
                if (m != kWrite || args.size() < 3 || !PartialCopy(args[0], args[2])) {
                    WholeObject(args[0], m);
                    Walk(args[0], m);
                }
                if (copy)
                    WholeObject(args[1], kRead);
                for (size_t i = 1; i < args.size(); ++i)
                    Walk(args[i], i == 1 && copy ? kRead : kNone);
                return;
            }
        }
        // Formatting or copying text into a buffer writes it and does not read it; scanf writes
        // through the addresses it is given.
        if (fd && fd->getIdentifier() && !args.empty()) {
            llvm::StringRef n = fd->getName();
            bool format = n == "snprintf" || n == "sprintf" || n == "vsnprintf" || n == "vsprintf" || n == "strcpy" ||
                          n == "strncpy" || n == "strftime";
            // Finds other formatters by their format attribute: the format text comes after the
            // first parameter, and that first parameter is a writable character pointer.
            if (!format && fd->getNumParams() >= 2)
                if (const FormatAttr* fa = fd->getAttr<FormatAttr>(); fa && fa->getFormatIdx() > 1) {
                    QualType p0 = fd->getParamDecl(0)->getType();
                    format = p0->isPointerType() && !PointeeIsConst(p0) && p0->getPointeeType()->isCharType();
                }
            if (format) {
                Walk(args[0], kWrite);
                // The buffer has been handled, so it is dropped from the list and the skip of 1
                // keeps the rest in line with their parameters.
                WalkArgs(fd->getType()->getAs<FunctionProtoType>(), llvm::ArrayRef<const Expr*>(args).drop_front(), 1);
                return;
            }
            if (n == "sscanf" || n == "fscanf" || n == "scanf" || n == "vsscanf") {
                unsigned fixed = fd->getNumParams();
                // In `sscanf(sz, "%d", &m_n)` the two declared parameters are read, and the
                // pointer after them is written.
                for (unsigned i = 0; i < args.size(); ++i)
                    Walk(args[i], i < fixed ? kRead : args[i]->getType()->isPointerType() ? kWrite : kRead);
                return;
            }
        }

        const auto* md = dyn_cast_or_null<CXXMethodDecl>(fd);
        const Expr* object = nullptr;
        if (const auto* mc = dyn_cast<CXXMemberCallExpr>(call)) {
            object = mc->getImplicitObjectArgument();
        } else if (const auto* oc = dyn_cast<CXXOperatorCallExpr>(call); oc && md && !md->isStatic()) {
            // For a member operator the object is the first argument. It is removed so that the
            // remaining arguments line up with the parameters. Free operators take the other
            // branch and keep theirs.
            object = args.empty() ? nullptr : args[0];
            if (!args.empty())
                args.erase(args.begin());
        } else {
            Walk(call->getCallee(), kNone);
        }
        if (object) {
            // Stays at read and write when the method is not known, as in a call through a member
            // pointer.
            unsigned m = kReadWrite;
            if (md && md->isStatic()) {
                m = kNone;
            } else if (md && md->isConst()) {
                m = kRead;
            } else if (md) {
                OverloadedOperatorKind op = md->getOverloadedOperator();
                llvm::StringRef name = md->getIdentifier() ? md->getName() : llvm::StringRef();
                if (op == OO_Equal) {
                    m = args.size() == 1 && IsZeroValue(args[0]) ? kClear : kWrite;
                } else if (IsAccessor(md)) {
                    // The object takes the mode of the result: `m_v[i] = 3` writes m_v, and
                    // loading `m_v[i]` reads it. If the use is unknown, both are assumed.
                    m = mode == kNone ? kReadWrite : mode;
                } else if ((name == "clear" || name == "reset") && args.empty()) {
                    m = kClear;
                } else if (name == "fill" && args.size() == 1 && IsZeroValue(args[0])) {
                    m = kClear;
                } else if (!name.empty() && IsMutator(name)) {
                    m = kWrite;
                    // `insert(x).second` and a used `erase(x)` count tell what the container held.
                    if (call == m_pairRead || (call != m_discarded && md->getReturnType()->isIntegerType()))
                        m = kReadWrite;
                }
            }
            // For a call through a pointer the object is the pointee.
            Walk(object, m);
        }
        WalkArgs(ProtoOf(call->getCallee(), fd), args, 0);
    }

    void Walk(const Stmt* s, unsigned mode) {
        if (!s)
            return;
        // Limits the recursion on very deep expressions such as long operator chains; whatever
        // lies below 400 levels is not recorded. Both ways out restore the counter.
        if (++m_depth > 400) {
            --m_depth;
            return;
        }
        WalkInner(s, mode);
        --m_depth;
    }

    // The mode describes what the parent does with this expression. Each case turns it into modes
    // for its children: a load makes a read, an assignment a write to its left side, and wrappers
    // pass it on unchanged.
    void WalkInner(const Stmt* s, unsigned mode) {
        switch (s->getStmtClass()) {
        case Stmt::DeclRefExprClass: {
            const auto* dr = cast<DeclRefExpr>(s);
            const ValueDecl* d = dr->getDecl();
            if (const auto* bd = dyn_cast<BindingDecl>(d)) {
                Walk(bd->getBinding(), mode);
                return;
            }
            if (const auto* vd = dyn_cast<VarDecl>(d)) {
                // A local reference stands for the expression it was bound to, so each use is
                // walked on that expression with the mode of the use.
                auto it = m_local.find(vd);
                if (it != m_local.end()) {
                    Walk(it->second, mode);
                    return;
                }
                Record(VarKey(vd), mode);
            } else if (const auto* fd = dyn_cast<FieldDecl>(d)) {
                // &C::m: whatever uses the member pointer touches the member as the pointer is used.
                Record(EntityKey(fd), mode == kNone ? kReadWrite : mode);
            }
            return;
        }
        case Stmt::OffsetOfExprClass: {
            // A member found by its offset is read or written as raw bytes.
            const auto* oe = cast<OffsetOfExpr>(s);
            for (unsigned i = 0; i < oe->getNumComponents(); ++i) {
                const OffsetOfNode& n = oe->getComponent(i);
                if (n.getKind() == OffsetOfNode::Field)
                    Record(EntityKey(n.getField()), kReadWrite);
                if (n.getKind() == OffsetOfNode::Array)
                    Walk(oe->getIndexExpr(n.getArrayExprIndex()), kNone);
            }
            return;
        }
        case Stmt::MemberExprClass: {
            const auto* me = cast<MemberExpr>(s);
            const ValueDecl* d = me->getMemberDecl();
            // Must be set before the base is walked below, because WalkCall tests it when it
            // reaches the call.
            if (d->getIdentifier() && d->getName() == "second")
                m_pairRead = dyn_cast<CXXMemberCallExpr>(me->getBase()->IgnoreImplicit());
            if (const auto* fd = dyn_cast<FieldDecl>(d)) {
                Record(EntityKey(fd), mode);
                // A reference member is its own object; reaching it only reads the base.
                Walk(me->getBase(), fd->getType()->isReferenceType() ? kNone : mode);
            } else if (const auto* vd = dyn_cast<VarDecl>(d)) {
                Record(VarKey(vd), mode);
                Walk(me->getBase(), kNone);
            } else {
                Walk(me->getBase(), kNone);
            }
            return;
        }
        case Stmt::ArraySubscriptExprClass: {
            const auto* ae = cast<ArraySubscriptExpr>(s);
            // A cleared element (`m_sz[n] = '\0'`) fills its bytes for a partial copy beside it.
            if ((mode & kClear) && !m_collect) {
                int64_t offset = 0;
                llvm::APSInt k;
                // For `m_sz[15] = '\0'` in a `char[16]` this writes the piece 15 to 16 of 16,
                // which together with a copy of the first 15 bytes covers the array.
                if (const ValueDecl* d = ArrayTarget(ae->getBase(), offset); d && ConstantValue(ae->getIdx(), k)) {
                    int64_t size = m_ctx.getTypeSizeInChars(ae->getType()).getQuantity();
                    int64_t begin = offset + k.getExtValue() * size;
                    Piece(d, begin, begin + size, m_ctx.getTypeSizeInChars(d->getType()).getQuantity());
                }
            }
            Walk(ae->getBase(), mode);
            Walk(ae->getIdx(), kNone);
            return;
        }
        case Stmt::ImplicitCastExprClass:
        case Stmt::CStyleCastExprClass:
        case Stmt::CXXStaticCastExprClass:
        case Stmt::CXXConstCastExprClass:
        case Stmt::CXXReinterpretCastExprClass:
        case Stmt::CXXFunctionalCastExprClass:
        case Stmt::CXXDynamicCastExprClass: {
            const auto* ce = cast<CastExpr>(s);
            const Expr* sub = ce->getSubExpr();
            if (ce->getCastKind() == CK_ToVoid) {
                // A cast to void drops the value, so `(void)m_set.insert(x)` does not count as
                // asking whether x was there.
                Discard d(this, sub);
                Walk(sub, kNone);
                return;
            }
            switch (ce->getCastKind()) {
            // This is where a value is loaded, so the mode becomes read whatever the parent asked
            // for. In `m_p->n = 1` the write stops at n, and the pointer m_p is merely read.
            case CK_LValueToRValue:
            case CK_LValueToRValueBitCast:
                Walk(sub, kRead);
                return;
            case CK_ArrayToPointerDecay:
                Walk(sub, mode == kNone ? kReadWrite : mode);
                return;
            case CK_NoOp:
            case CK_BitCast:
                // Qualification or pointer conversions: a pointer to const only reads what it points at.
                if (!ce->isGLValue() && ce->getType()->isPointerType() && PointeeIsConst(ce->getType()))
                    Walk(sub, kRead);
                else if (ce->isGLValue() && ce->getType().isConstQualified())
                    Walk(sub, mode & kRead);
                else
                    Walk(sub, mode);
                return;
            case CK_ConstructorConversion:
            case CK_UserDefinedConversion:
                Walk(sub, mode);
                return;
            default:
                Walk(sub, mode);
                return;
            }
        }
        case Stmt::ParenExprClass:
        case Stmt::ExprWithCleanupsClass:
        case Stmt::ConstantExprClass:
        case Stmt::CXXBindTemporaryExprClass:
        case Stmt::SubstNonTypeTemplateParmExprClass:
            Walk(*s->child_begin(), mode);
            return;
        case Stmt::MaterializeTemporaryExprClass:
            Walk(cast<MaterializeTemporaryExpr>(s)->getSubExpr(), mode);
            return;
        case Stmt::UnaryOperatorClass: {
            const auto* u = cast<UnaryOperator>(s);
            switch (u->getOpcode()) {
            case UO_PreInc:
            case UO_PreDec:
            case UO_PostInc:
            case UO_PostDec:
                Walk(u->getSubExpr(), kReadWrite);
                return;
            case UO_AddrOf:
                // Once the address is taken with no known use, the object could be read or changed
                // through it, so both are recorded.
                Walk(u->getSubExpr(), mode == kNone ? kReadWrite : mode);
                return;
            case UO_Deref:
                Walk(u->getSubExpr(), mode);
                return;
            default:
                Walk(u->getSubExpr(), kNone);
                return;
            }
        }
        case Stmt::BinaryOperatorClass:
        case Stmt::CompoundAssignOperatorClass: {
            const auto* b = cast<BinaryOperator>(s);
            if (b->getOpcode() == BO_Assign) {
                const Expr* rhs = b->getRHS();
                // `m_n = 0` is a clear. `m_n = -1` records nothing for a member that starts at -1,
                // and other values are writes. With mode none the left side is still walked, so
                // the pointers and indices used to reach the member are recorded.
                Walk(b->getLHS(), IsZeroValue(rhs) ? kClear : ResetsToStart(b->getLHS(), rhs) ? kNone : kWrite);
                Walk(rhs, Default(rhs));
            } else if (b->isCompoundAssignmentOp()) {
                Walk(b->getLHS(), kReadWrite);
                Walk(b->getRHS(), Default(b->getRHS()));
            } else if (b->isPtrMemOp()) {
                Walk(b->getLHS(), mode);
                Walk(b->getRHS(), mode);
            } else if (b->getOpcode() == BO_Comma) {
                Discard d(this, b->getLHS());
                Walk(b->getLHS(), kNone);
                Walk(b->getRHS(), mode);
            } else if (b->isAdditiveOp() && b->getType()->isPointerType()) {
                // Pointer arithmetic keeps the mode, so `*(m_a + i) = 1` still arrives at m_a as a
                // write.
                Walk(b->getLHS(), mode);
                Walk(b->getRHS(), mode);
            } else if (b->isComparisonOp() || b->isAdditiveOp()) {
                Walk(b->getLHS(), kRead);
                Walk(b->getRHS(), kRead);
            } else {
                WalkChildren(b);
            }
            return;
        }
        case Stmt::ConditionalOperatorClass: {
            const auto* c = cast<ConditionalOperator>(s);
            Walk(c->getCond(), kNone);
            Walk(c->getTrueExpr(), mode);
            Walk(c->getFalseExpr(), mode);
            return;
        }
        case Stmt::BinaryConditionalOperatorClass: {
            const auto* c = cast<BinaryConditionalOperator>(s);
            // In `a ?: b` the first operand is both tested and used as the result, so a read is
            // added to its mode.
            Walk(c->getCommon(), mode | kRead);
            Walk(c->getFalseExpr(), mode);
            return;
        }
        case Stmt::OpaqueValueExprClass:
            return; // its source is walked where it is first spelled
        case Stmt::CallExprClass:
        case Stmt::CXXMemberCallExprClass:
        case Stmt::CXXOperatorCallExprClass:
        case Stmt::UserDefinedLiteralClass:
            WalkCall(cast<CallExpr>(s), mode);
            return;
        case Stmt::CXXConstructExprClass:
        case Stmt::CXXTemporaryObjectExprClass: {
            const auto* ce = cast<CXXConstructExpr>(s);
            std::vector<const Expr*> args(ce->arg_begin(), ce->arg_end());
            WalkArgs(ce->getConstructor()->getType()->getAs<FunctionProtoType>(), args, 0);
            return;
        }
        case Stmt::InitListExprClass: {
            // Building an aggregate from a value that is not a constant writes that member, as a
            // constructor's initialiser from a parameter does.
            const auto* il = cast<InitListExpr>(s);
            const RecordDecl* rd = il->getType()->getAsRecordDecl();
            if (rd && !il->getType()->isUnionType()) {
                const auto* crd = dyn_cast<CXXRecordDecl>(rd);
                // The list holds the base classes first. For `struct D : B { int x; }` entry 0
                // belongs to B and entry 1 to x, so the counter starts at the number of bases.
                // Unnamed bit-fields have no entry and must not move it on.
                unsigned i = crd && crd->hasDefinition() ? crd->getNumBases() : 0; // bases come first
                for (const FieldDecl* fd : rd->fields()) {
                    if (fd->isUnnamedBitfield())
                        continue;
                    if (i >= il->getNumInits())
                        break;
                    const Expr* init = il->getInit(i++);
                    if (!isa<ImplicitValueInitExpr>(init) && !IsConstantInit(init))
                        Record(EntityKey(fd), kWrite);
                }
            }
            WalkChildren(s);
            return;
        }
        case Stmt::CXXDefaultArgExprClass:
            Walk(cast<CXXDefaultArgExpr>(s)->getExpr(), mode);
            return;
        case Stmt::CXXDefaultInitExprClass:
        case Stmt::UnaryExprOrTypeTraitExprClass:
        case Stmt::CXXNoexceptExprClass:
        case Stmt::CXXTypeidExprClass:
        case Stmt::GenericSelectionExprClass:
        case Stmt::RequiresExprClass:
        case Stmt::ConceptSpecializationExprClass:
            return; // not evaluated here
        case Stmt::LambdaExprClass: {
            const auto* le = cast<LambdaExpr>(s);
            for (const Expr* init : le->capture_inits())
                Walk(init, Default(init));
            // The lambda has its own return type. Without this push, a return inside it would be
            // judged by the enclosing function's type.
            m_returns.push_back(le->getCallOperator()->getReturnType());
            Walk(le->getBody(), kNone);
            m_returns.pop_back();
            return;
        }
        case Stmt::ReturnStmtClass: {
            const Expr* v = cast<ReturnStmt>(s)->getRetValue();
            if (!v)
                return;
            QualType rt = m_returns.empty() ? QualType() : m_returns.back();
            // A function that returns `int&` or `int*` hands its caller the means to change the
            // member, so the returned expression counts as read and written. A reference or
            // pointer to const counts as a read.
            unsigned m = Default(v);
            if (!rt.isNull() && rt->isReferenceType())
                m = RefersToConst(rt) ? kRead : kReadWrite;
            if (!rt.isNull() && rt->isPointerType())
                m = PointeeIsConst(rt) ? kRead : kReadWrite;
            Walk(v, m);
            return;
        }
        case Stmt::DeclStmtClass: {
            for (const Decl* d : cast<DeclStmt>(s)->decls())
                WalkLocalDecl(d);
            return;
        }
        case Stmt::CXXForRangeStmtClass: {
            const auto* fr = cast<CXXForRangeStmt>(s);
            Walk(fr->getInit(), kNone);
            const VarDecl* lv = fr->getLoopVariable();
            const Expr* range = fr->getRangeInit();
            if (lv && range && lv->getType()->isReferenceType() && range->isGLValue()) {
                // Each element is reached through the loop variable: it counts as the range.
                m_local[lv] = range;
            }
            Walk(range, kRead);
            Walk(fr->getBody(), kNone);
            return;
        }
        default:
            if (!isa<Expr>(s)) {
                // An expression that is a statement of its own: its value is dropped.
                for (const Stmt* c : s->children()) {
                    const Expr* e = dyn_cast_or_null<Expr>(c);
                    // Conditions are exempt because their value is used: `if (m_set.erase(x))`
                    // asks whether x was there, while `m_set.erase(x);` does not.
                    Discard d(this, e && !IsConditionOf(s, e) ? e : nullptr);
                    Walk(c, Default(c));
                }
                return;
            }
            WalkChildren(s);
            return;
        }
    }

    // Compares by identity with the condition of the statement. For a case label the child
    // expression is the label's value and not a statement, so it counts as used.
    static bool IsConditionOf(const Stmt* s, const Expr* e) {
        if (const auto* i = dyn_cast<IfStmt>(s))
            return e == i->getCond();
        if (const auto* w = dyn_cast<WhileStmt>(s))
            return e == w->getCond();
        if (const auto* d = dyn_cast<DoStmt>(s))
            return e == d->getCond();
        if (const auto* f = dyn_cast<ForStmt>(s))
            return e == f->getCond();
        if (const auto* sw = dyn_cast<SwitchStmt>(s))
            return e == sw->getCond();
        return isa<CaseStmt>(s);
    }

    // Marks an expression as dropped for a scope and restores the previous mark at its end.
    // Implicit wrappers are removed so that WalkCall can compare the pointer with the call itself.
    // A null expression clears the mark.
    struct Discard {
        Discard(Scanner* s, const Expr* e) : m_s(s), m_prev(s->m_discarded) {
            s->m_discarded = e ? e->IgnoreImplicit() : nullptr;
        }
        ~Discard() { m_s->m_discarded = m_prev; }
        Scanner* m_s;
        const Expr* m_prev;
    };

    void WalkLocalDecl(const Decl* d);

    // Diverts Record into a list for a scope. Piece lines and whole-object lines are held back
    // meanwhile, as the code that writes them checks m_collect.
    struct Collect {
        Collect(Scanner* s, std::vector<std::pair<std::string, unsigned>>* v) : m_s(s), m_prev(s->m_collect) {
            s->m_collect = v;
        }
        ~Collect() { m_s->m_collect = m_prev; }
        Scanner* m_s;
        std::vector<std::pair<std::string, unsigned>>* m_prev;
    };

    ASTContext& m_ctx;
    SourceManager& m_sm;
    Facts& m_facts;
    std::unique_ptr<PrintingPolicy> m_policy;
    // Keyed by the hash of the file id, which has a meaning within one SourceManager.
    std::unordered_map<unsigned, std::string> m_files;
    // Local references and range-for variables, with the expression they stand for.
    std::unordered_map<const VarDecl*, const Expr*> m_local;
    std::vector<QualType> m_returns;
    std::vector<std::pair<std::string, unsigned>>* m_collect = nullptr;
    int m_depth = 0;
    std::unordered_map<const FunctionDecl*, std::string> m_fnKeys;
    std::string m_self;                // the function whose code is walked
    const Expr* m_discarded = nullptr; // a statement's expression whose value nobody uses
    const Expr* m_pairRead = nullptr;  // a call whose result's `.second` is read
    const Expr* m_arrayExpr = nullptr; // the array ArrayTarget found
    // Set by the Consumer to send classes declared inside functions back to the Visitor, which is
    // defined after this class.
    std::function<void(Decl*)> m_visitDecl;
};

// Finds the functions a piece of code names. Implicit code is included, as the `begin` and `end`
// calls of a range-for appear nowhere else. Template instances are not followed from here; their
// bodies get their own call from WalkFunction.
class RefFinder : public RecursiveASTVisitor<RefFinder> {
public:
    explicit RefFinder(Scanner& s) : m_s(s) {}
    bool shouldVisitImplicitCode() const { return true; }
    bool shouldVisitTemplateInstantiations() const { return false; }

    bool VisitDeclRefExpr(DeclRefExpr* e) {
        if (const auto* fd = dyn_cast<FunctionDecl>(e->getDecl()))
            m_s.Refer(fd);
        return true;
    }
    bool VisitMemberExpr(MemberExpr* e) {
        if (const auto* fd = dyn_cast<FunctionDecl>(e->getMemberDecl()))
            m_s.Refer(fd);
        return true;
    }
    // In code not instantiated yet (a generic lambda) every candidate of a call counts.
    bool VisitOverloadExpr(OverloadExpr* e) {
        for (const NamedDecl* d : e->decls()) {
            // Looks through using-declarations and function templates to the function itself, so
            // Refer gets a declaration it can make a key for.
            d = d->getUnderlyingDecl();
            if (const auto* t = dyn_cast<FunctionTemplateDecl>(d))
                d = t->getTemplatedDecl();
            if (const auto* fd = dyn_cast<FunctionDecl>(d))
                m_s.Refer(fd);
        }
        return true;
    }
    bool VisitCXXDependentScopeMemberExpr(CXXDependentScopeMemberExpr* e) {
        // The callee depends on a template parameter, so just the member's name can be noted.
        // Operators have no plain name and are passed over.
        if (e->getMember().isIdentifier())
            m_s.ReferByName(e->getMember().getAsString());
        return true;
    }

private:
    Scanner& m_s;
};

void Scanner::FindReferences(const Stmt* s) {
    if (!s)
        return;
    // The traversal interface takes non-const nodes; the visitor's methods do not change them.
    RefFinder(*this).TraverseStmt(const_cast<Stmt*>(s));
}

// Walks declarations and hands them to the Scanner. Instances of templates are visited because
// WalkFunction skips the uninstantiated form, so their bodies would otherwise go unseen.
class Visitor : public RecursiveASTVisitor<Visitor> {
public:
    explicit Visitor(Scanner& s) : m_s(s) {}
    bool shouldVisitTemplateInstantiations() const { return true; }
    bool shouldVisitImplicitCode() const { return false; }

    bool TraverseDecl(Decl* d) {
        if (!d)
            return true;
        // Prunes whole subtrees outside src/, such as the contents of library headers. The
        // translation unit and `extern "C"` blocks are kept, as they can contain declarations from
        // src/, and so are template instances. Returning true goes on with the next declaration;
        // false would end the entire traversal.
        if (!isa<TranslationUnitDecl>(d) && !isa<LinkageSpecDecl>(d) && d->getLocation().isValid() &&
            m_s.SrcPath(d->getLocation()).empty() && !IsInstantiation(d))
            return true;
        return RecursiveASTVisitor::TraverseDecl(d);
    }
    // Bodies are walked by the scanner, which knows how each expression is used.
    bool TraverseStmt(Stmt*) { return true; }

    bool VisitCXXRecordDecl(CXXRecordDecl* rd) {
        m_s.DeclareRecord(rd);
        return true;
    }
    bool VisitFieldDecl(FieldDecl* fd) {
        m_s.DeclareField(fd);
        m_s.WalkFieldInit(fd);
        return true;
    }
    bool VisitVarDecl(VarDecl* vd) {
        if (isa<ParmVarDecl>(vd) || !vd->hasGlobalStorage() || vd->isStaticLocal())
            return true;
        m_s.DeclareVar(vd);
        m_s.WalkVarInit(vd);
        return true;
    }
    bool VisitStaticAssertDecl(StaticAssertDecl* d) {
        // Functions used at compile time alone, in static assertions or enum values, would
        // otherwise appear unreferenced.
        m_s.FindReferences(d->getAssertExpr());
        return true;
    }
    bool VisitEnumConstantDecl(EnumConstantDecl* d) {
        // The initialiser is null for an enumerator without a value, which FindReferences accepts.
        m_s.FindReferences(d->getInitExpr());
        return true;
    }
    bool VisitFunctionDecl(FunctionDecl* fd) {
        m_s.DeclareFunction(fd);
        m_s.WalkFunction(fd);
        return true;
    }

private:
    static bool IsInstantiation(const Decl* d) {
        if (const auto* fd = dyn_cast<FunctionDecl>(d))
            return fd->isTemplateInstantiation();
        // An explicit specialisation is code of its own and has to pass the path test like other
        // declarations.
        if (const auto* rd = dyn_cast<ClassTemplateSpecializationDecl>(d))
            return rd->getSpecializationKind() != TSK_ExplicitSpecialization;
        return false;
    }
    Scanner& m_s;
};

void Scanner::WalkLocalDecl(const Decl* d) {
    if (const auto* vd = dyn_cast<VarDecl>(d)) {
        const Expr* init = vd->getInit();
        if (!init)
            return;
        // A reference to an lvalue is entered as an alias instead of a use, so what counts is how
        // the reference is used later. The bound expression is walked once with mode none, which
        // records the loads needed to reach the target, such as an index. Static references and
        // those bound to temporaries take the general path below.
        if (vd->getType()->isReferenceType() && !vd->isStaticLocal()) {
            const Expr* bound = init->IgnoreImplicit();
            if (bound->isGLValue() && !isa<MaterializeTemporaryExpr>(bound)) {
                m_local[vd] = bound;
                Walk(bound, kNone);
                return;
            }
        }
        // `auto [it, bNew] = m_map.insert(x)` takes the result apart, so the call is treated like
        // one whose `.second` is read.
        if (isa<DecompositionDecl>(vd))
            m_pairRead = dyn_cast<CXXMemberCallExpr>(init->IgnoreImplicit());
        Walk(init, Default(init));
        return;
    }
    if (m_visitDecl)
        m_visitDecl(const_cast<Decl*>(d));
}

class Consumer : public ASTConsumer {
public:
    explicit Consumer(Facts& f) : m_facts(f) {}
    void HandleTranslationUnit(ASTContext& ctx) override {
        // A unit with errors may have an incomplete tree, and missing uses would look like unused
        // state, so it contributes nothing.
        if (ctx.getDiagnostics().hasErrorOccurred())
            return;
        Scanner s(ctx, m_facts);
        Visitor v(s);
        // The callback must be in place before the traversal starts. It refers to the local
        // visitor, which lives until the scan of this unit is done.
        s.m_visitDecl = [&v](Decl* d) { v.TraverseDecl(d); };
        v.TraverseDecl(ctx.getTranslationUnitDecl());
    }

private:
    Facts& m_facts;
};

class Action : public ASTFrontendAction {
public:
    explicit Action(Facts& f) : m_facts(f) {}
    std::unique_ptr<ASTConsumer> CreateASTConsumer(CompilerInstance&, llvm::StringRef) override {
        return std::make_unique<Consumer>(m_facts);
    }

private:
    Facts& m_facts;
};

// The tool asks for a new action for each source file. Factory, Action and Consumer just pass on
// the reference to the Facts in main, where the results of the files come together.
class Factory : public tooling::FrontendActionFactory {
public:
    explicit Factory(Facts& f) : m_facts(f) {}
    std::unique_ptr<FrontendAction> create() override { return std::make_unique<Action>(m_facts); }

private:
    Facts& m_facts;
};

} // namespace

int main(int argc, char** argv) {
    // deadstate_scan <root> <build dir with compile_commands.json> <out file> <source>...
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s ROOT BUILD_DIR OUT SOURCE...\n", argv[0]);
        return 2;
    }
    Facts facts;
    llvm::SmallString<256> root;
    if (llvm::sys::fs::real_path(argv[1], root)) {
        std::fprintf(stderr, "deadstate_scan: no such root %s\n", argv[1]);
        return 2;
    }
    // The slash keeps a sibling directory whose name merely begins like the root from matching in
    // SrcPath.
    facts.root = std::string(root.str()) + "/";
    std::string err;
    auto db = tooling::CompilationDatabase::loadFromDirectory(argv[2], err);
    if (!db) {
        std::fprintf(stderr, "deadstate_scan: %s\n", err.c_str());
        return 2;
    }
    std::vector<std::string> files(argv + 4, argv + argc);
    tooling::ClangTool tool(*db, files);
    tool.appendArgumentsAdjuster(tooling::getStripPluginsAdjuster());
    tool.appendArgumentsAdjuster([](const tooling::CommandLineArguments& args, llvm::StringRef) {
        tooling::CommandLineArguments out;
        for (const std::string& a : args) {
            // Sanitizer options and -Werror from the build are dropped, as the scan just parses.
            // The added -w silences warnings, and the resource directory tells clang where its
            // built-in headers are. The macro has to expand to a string literal, since it is
            // joined to the option at compile time.
            if (a.rfind("-fsanitize", 0) == 0 || a == "-Werror" || a.rfind("-fno-sanitize", 0) == 0)
                continue;
            out.push_back(a);
        }
        out.push_back("-w");
        out.push_back("-resource-dir=" DEADSTATE_CLANG_RESOURCE_DIR);
        return out;
    });
    Factory factory(facts);
    // Scans the files one after another into the same Facts. A result other than zero means that
    // at least one of them had a problem, yet the facts of the others are still written below.
    int rc = tool.run(&factory);

    FILE* out = std::fopen(argv[3], "w");
    if (!out) {
        std::fprintf(stderr, "deadstate_scan: cannot write %s\n", argv[3]);
        return 2;
    }
    // Both containers are sorted, so the same facts give the same file whatever the order of the
    // sources. The U lines follow the rest because their bits are complete after the last file.
    for (const std::string& l : facts.lines)
        std::fprintf(out, "%s\n", l.c_str());
    for (const auto& [k, m] : facts.uses)
        std::fprintf(out, "U\t%s\t%u\n", k.c_str(), m);
    std::fclose(out);
    if (rc != 0)
        std::fprintf(stderr, "deadstate_scan: some files did not parse\n");
    // 0 means that everything was scanned and 1 that the output exists but some files are missing
    // from it. The 2 of the earlier exits stands for wrong arguments or a root, database or output
    // file that could not be opened.
    return rc == 0 ? 0 : 1;
}
