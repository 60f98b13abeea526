// The docstrings of the container classes (containers.i): every list and
// map shares one set of texts, written here once and given each class's
// element and key types. Included before the containers are declared.

// A list class: `Type` as declared, `Element` the Python type of its
// elements, `What` what the list holds and how it came about.
%define TRELLIMOND_LIST_DOCS(Type, Element, What)
%feature("docstring") Type What;
%feature("docstring") Type::vector
"A new list: empty, a copy of `other`, or `size` elements (all `value`, else None or 0).

:param other: the list to copy
:param size: the number of elements
:param value: the element to repeat";
%feature("docstring") Type::__bool__
":return: True when the list holds elements
:rtype: bool";
%feature("docstring") Type::__nonzero__
":return: True when the list holds elements (as __bool__)
:rtype: bool";
%feature("docstring") Type::__len__
":return: the number of elements
:rtype: int";
%feature("docstring") Type::size
":return: the number of elements
:rtype: int";
%feature("docstring") Type::empty
":return: True when the list holds no element
:rtype: bool";
%feature("docstring") Type::capacity
":return: the number of elements the list holds room for
:rtype: int";
%feature("docstring") Type::reserve
"Makes room for `n` elements without adding any.

:param n: the number of elements";
%feature("docstring") Type::__getitem__
"The element at index `i` (negative counts from the end), or a new list of the elements of `slice`.

:param i: the index
:param slice: the slice
:return: the element, or the new list
:rtype: Element
:raises IndexError: when `i` is out of range
:raises ReferenceError: when the element's object no longer exists";
%feature("docstring") Type::__getslice__
"The elements from index `i` up to `j` (not included), as a new list.

:param i: the first index
:param j: the index after the last
:return: the new list
:rtype: list of Element";
%feature("docstring") Type::__setitem__
"Replaces the element at index `i` by `x`, or the elements of `slice` by those of `v` (removes them without `v`).

:param i: the index
:param x: the new element
:param slice: the slice
:param v: the new elements
:raises IndexError: when `i` is out of range";
%feature("docstring") Type::__setslice__
"Replaces the elements from index `i` up to `j` (not included) by those of `v`, or removes them without `v`.

:param i: the first index
:param j: the index after the last
:param v: the new elements";
%feature("docstring") Type::__delitem__
"Removes the element at index `i`, or the elements of `slice`.

:param i: the index
:param slice: the slice
:raises IndexError: when `i` is out of range";
%feature("docstring") Type::__delslice__
"Removes the elements from index `i` up to `j` (not included).

:param i: the first index
:param j: the index after the last";
%feature("docstring") Type::append
"Adds `x` at the end.

:param x: the element";
%feature("docstring") Type::push_back
"Adds `x` at the end (as append).

:param x: the element";
%feature("docstring") Type::pop
"Removes the last element and returns it.

:return: the element removed
:rtype: Element
:raises IndexError: when the list is empty
:raises ReferenceError: when the element's object no longer exists (the list is left as it was)";
%feature("docstring") Type::pop_back
"Removes the last element.

:raises IndexError: when the list is empty";
%feature("docstring") Type::front
":return: the first element
:rtype: Element
:raises IndexError: when the list is empty
:raises ReferenceError: when the element's object no longer exists";
%feature("docstring") Type::back
":return: the last element
:rtype: Element
:raises IndexError: when the list is empty
:raises ReferenceError: when the element's object no longer exists";
%feature("docstring") Type::assign
"Makes the list `n` copies of `x`.

:param n: the number of elements
:param x: the element";
%feature("docstring") Type::resize
"Makes the list `new_size` long: removes elements from the end, or adds `x` (else None or 0) until it is.

:param new_size: the new number of elements
:param x: the element to add";
%feature("docstring") Type::insert
"Inserts `x` (`n` times when `n` is given) before the position `pos`.

:param pos: an iterator of this list (begin(), end(), ...)
:param n: how many copies to insert
:param x: the element
:return: an iterator at the first element inserted (without `n`)
:rtype: SwigPyIterator";
%feature("docstring") Type::erase
"Removes the element at `pos`, or those from `first` up to `last` (not included).

:param pos: an iterator of this list
:param first: an iterator of this list at the first element to remove
:param last: an iterator of this list after the last
:return: an iterator at the element after those removed
:rtype: SwigPyIterator";
%feature("docstring") Type::clear
"Removes every element.";
%feature("docstring") Type::swap
"Exchanges the elements of this list and `v`.

:param v: the other list";
%feature("docstring") Type::iterator
":return: an iterator over the elements, from the first
:rtype: SwigPyIterator";
%feature("docstring") Type::begin
":return: an iterator at the first element
:rtype: SwigPyIterator";
%feature("docstring") Type::end
":return: an iterator after the last element
:rtype: SwigPyIterator";
%feature("docstring") Type::rbegin
":return: a reverse iterator at the last element
:rtype: SwigPyIterator";
%feature("docstring") Type::rend
":return: a reverse iterator before the first element
:rtype: SwigPyIterator";
%feature("docstring") Type::get_allocator
":return: the list's allocator (of no use in Python)
:rtype: object";
%enddef

// A map class: `Type` as declared, `Key` and `Value` the Python types of its
// keys and values, `What` what the map holds.
%define TRELLIMOND_MAP_DOCS(Type, Key, Value, What)
%feature("docstring") Type What;
%feature("docstring") Type::map
"A new map: empty, or a copy of `other`.

:param other: the map to copy";
%feature("docstring") Type::__bool__
":return: True when the map holds entries
:rtype: bool";
%feature("docstring") Type::__nonzero__
":return: True when the map holds entries (as __bool__)
:rtype: bool";
%feature("docstring") Type::__len__
":return: the number of entries
:rtype: int";
%feature("docstring") Type::size
":return: the number of entries
:rtype: int";
%feature("docstring") Type::empty
":return: True when the map holds no entry
:rtype: bool";
%feature("docstring") Type::__contains__
":param key: the key
:return: True when the map holds `key`
:rtype: bool";
%feature("docstring") Type::has_key
":param key: the key
:return: True when the map holds `key` (as `key in map`)
:rtype: bool";
%feature("docstring") Type::__getitem__
":param key: the key
:return: the value stored under `key`
:rtype: Value
:raises KeyError: when the map does not hold `key`";
%feature("docstring") Type::__setitem__
"Stores `x` under `key`, or removes `key` without `x`.

:param key: the key
:param x: the value";
%feature("docstring") Type::__delitem__
"Removes `key` and its value.

:param key: the key
:raises KeyError: when the map does not hold `key`";
%feature("docstring") Type::keys
":return: the keys, in ascending order
:rtype: list of Key";
%feature("docstring") Type::values
":return: the values, in the order of their keys
:rtype: list of Value";
%feature("docstring") Type::items
":return: the (key, value) pairs, in the order of their keys
:rtype: list of tuple";
%feature("docstring") Type::asdict
":return: the entries as a Python dictionary
:rtype: dict";
%feature("docstring") Type::count
":param x: the key
:return: 1 when the map holds `x`, else 0
:rtype: int";
%feature("docstring") Type::find
":param x: the key
:return: an iterator at the entry of `x`, or end() when there is none
:rtype: SwigPyIterator";
%feature("docstring") Type::lower_bound
":param x: the key
:return: an iterator at the first entry whose key is not below `x`
:rtype: SwigPyIterator";
%feature("docstring") Type::upper_bound
":param x: the key
:return: an iterator at the first entry whose key is above `x`
:rtype: SwigPyIterator";
%feature("docstring") Type::erase
"Removes the entry of the key `x`, the entry at `position`, or those from `first` up to `last` (not included).

:param x: the key
:param position: an iterator of this map
:param first: an iterator of this map at the first entry to remove
:param last: an iterator of this map after the last
:return: the number of entries removed (with `x`)
:rtype: int";
%feature("docstring") Type::clear
"Removes every entry.";
%feature("docstring") Type::swap
"Exchanges the entries of this map and `v`.

:param v: the other map";
%feature("docstring") Type::iterator
":return: an iterator over the keys, in ascending order
:rtype: SwigPyIterator";
%feature("docstring") Type::key_iterator
":return: an iterator over the keys, in ascending order
:rtype: SwigPyIterator";
%feature("docstring") Type::value_iterator
":return: an iterator over the values, in the order of their keys
:rtype: SwigPyIterator";
%feature("docstring") Type::begin
":return: an iterator at the first entry
:rtype: SwigPyIterator";
%feature("docstring") Type::end
":return: an iterator after the last entry
:rtype: SwigPyIterator";
%feature("docstring") Type::rbegin
":return: a reverse iterator at the last entry
:rtype: SwigPyIterator";
%feature("docstring") Type::rend
":return: a reverse iterator before the first entry
:rtype: SwigPyIterator";
%feature("docstring") Type::get_allocator
":return: the map's allocator (of no use in Python)
:rtype: object";
%enddef

// Iterators of lists and maps.
%feature("docstring") swig::SwigPyIterator
"An iterator over a list or a map of this module: Python's iteration (next()) and the positions that insert and erase take.";
%feature("docstring") swig::SwigPyIterator::value
":return: the element at the iterator's position
:rtype: object";
%feature("docstring") swig::SwigPyIterator::incr
"Moves the iterator `n` places on.

:param n: the number of places (1 by default)
:return: the iterator itself
:rtype: SwigPyIterator";
%feature("docstring") swig::SwigPyIterator::decr
"Moves the iterator `n` places back.

:param n: the number of places (1 by default)
:return: the iterator itself
:rtype: SwigPyIterator";
%feature("docstring") swig::SwigPyIterator::distance
":param x: another iterator of the same container
:return: the number of places from this iterator to `x`
:rtype: int";
%feature("docstring") swig::SwigPyIterator::equal
":param x: another iterator of the same container
:return: True when both stand at the same place
:rtype: bool";
%feature("docstring") swig::SwigPyIterator::copy
":return: a new iterator at the same place
:rtype: SwigPyIterator";
%feature("docstring") swig::SwigPyIterator::next
":return: the element at the iterator's position, moving the iterator on
:rtype: object
:raises StopIteration: at the end";
%feature("docstring") swig::SwigPyIterator::__next__
":return: the element at the iterator's position, moving the iterator on (as next)
:rtype: object
:raises StopIteration: at the end";
%feature("docstring") swig::SwigPyIterator::previous
":return: the element before the iterator's position, moving the iterator back
:rtype: object
:raises StopIteration: at the beginning";
%feature("docstring") swig::SwigPyIterator::advance
"Moves the iterator `n` places (back when negative).

:param n: the number of places
:return: the iterator itself
:rtype: SwigPyIterator";
%feature("docstring") swig::SwigPyIterator::operator ==
":param x: another iterator
:return: True when both stand at the same place
:rtype: bool";
%feature("docstring") swig::SwigPyIterator::operator !=
":param x: another iterator
:return: True when they stand at different places
:rtype: bool";
%feature("docstring") swig::SwigPyIterator::operator +=
"Moves the iterator `n` places on.

:param n: the number of places
:return: the iterator itself
:rtype: SwigPyIterator";
%feature("docstring") swig::SwigPyIterator::operator -=
"Moves the iterator `n` places back.

:param n: the number of places
:return: the iterator itself
:rtype: SwigPyIterator";
%feature("docstring") swig::SwigPyIterator::operator +
":param n: the number of places
:return: a new iterator `n` places on
:rtype: SwigPyIterator";
%feature("docstring") swig::SwigPyIterator::operator -
":param n: the number of places back, for a new iterator
:param x: another iterator, for the distance from it
:return: a new iterator `n` places back, or the number of places from `x` to this iterator
:rtype: SwigPyIterator or int";

// The pair of 64-bit integers.
%feature("docstring") std::pair<int64_t, int64_t>
"Two 64-bit integers, `first` and `second` (for example the bounds of a range).";
%feature("docstring") std::pair<int64_t, int64_t>::pair
"A new pair: zeros, the given integers, or a copy of `other`.

:param first: the first integer
:param second: the second integer
:param other: the pair to copy";
// The members: one text for each member's getter and setter.
%feature("docstring") std::pair<int64_t, int64_t>::first
"The first integer, read (first_get) or set (first_set).

:param first: the new value
:return: the value
:rtype: int";
%feature("docstring") std::pair<int64_t, int64_t>::second
"The second integer, read (second_get) or set (second_set).

:param second: the new value
:return: the value
:rtype: int";
